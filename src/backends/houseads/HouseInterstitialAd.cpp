/*
 * Passes loads and shows to the service, and refuses both once destroyed.
 */
#include "backends/houseads/HouseInterstitialAd.hpp"

#include "backends/houseads/HouseAdService.hpp"

namespace voxtrench {

void HouseInterstitialAd::LoadAd(const AdRequest& request) {
    if (destroyed_) return;
    // The previous load is given up at once, so Show does nothing until the new one succeeds.
    loaded_ = false;
    service_.LoadInterstitial(shared_from_this(), request);
}

void HouseInterstitialAd::Show() {
    if (!IsLoaded()) return;
    service_.ShowInterstitial(shared_from_this());
}

void HouseInterstitialAd::Destroy() {
    destroyed_ = true;
    loaded_ = false;
    service_.Forget(*this);
}

}  // namespace voxtrench
