#pragma once

#include <memory>
#include <string>

#include "engine/Component.hpp"
#include "platform/AdService.hpp"

namespace voxtrench::AdMob {

// The full-screen advertisement: loaded when a game starts, shown on a later return to the title.
class AdMobInterstitial final : public engine::Component {
  public:
    std::shared_ptr<InterstitialAd> interstitial;
    AdService* adService = nullptr;

    void OnDestroy() override;

    void RequestInterstitial();
    void ShowAd();

    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(const std::string& message);
    void HandleOnAdOpened();
    void HandleOnAdClosed();
    void HandleOnAdLeavingApplication();

  private:
    void DestroyInterstitial();
    void RegisterHandlers(InterstitialAd& ad);
};

}  // namespace voxtrench::AdMob
