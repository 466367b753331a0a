/*
 * Passes loads to the service until destroyed, then ignores them; Destroy also takes the banner
 * off the screen.
 */
#include "backends/houseads/HouseBannerView.hpp"

#include "backends/houseads/HouseAdService.hpp"

namespace voxtrench {

void HouseBannerView::LoadAd(const AdRequest& request) {
    if (destroyed_) return;
    service_.LoadBanner(shared_from_this(), request);
}

void HouseBannerView::Destroy() {
    destroyed_ = true;
    service_.Forget(*this);
}

}  // namespace voxtrench
