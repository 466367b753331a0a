#pragma once

#include <memory>
#include <string>

#include "engine/Component.hpp"
#include "platform/AdService.hpp"
#include "platform/Display.hpp"
#include "platform/WallClock.hpp"

namespace voxtrench::AdMob {

// The banner at the bottom of the screen, for the whole run: requested at start-up and, while
// none has loaded, again once a minute.
class AdMobScript final : public engine::Component {
  public:
    std::shared_ptr<BannerView> bannerView;
    WallClock::TimePoint lastRequestTime{};
    bool isBannerLoaded = false;

    AdService* adService = nullptr;
    const WallClock* clock = nullptr;
    const Display* display = nullptr;

    void Start() override;
    void Update(float dt) override;
    void OnDestroy() override;

    void RequestBanner();

    void HandleOnAdLoaded(const BannerView& sender);
    void HandleOnAdFailedToLoad(const BannerView& sender, const std::string& message);
    void HandleOnAdOpened(const BannerView& sender);
    void HandleOnAdClosed(const BannerView& sender);
    void HandleOnAdLeavingApplication(const BannerView& sender);

  private:
    std::shared_ptr<BannerView> CreateFittingBanner(const std::string& unitId);
    void ReplaceBanner(std::shared_ptr<BannerView> banner);
    void RegisterHandlers(BannerView& banner);
    bool IsCurrent(const BannerView& sender) const { return bannerView.get() == &sender; }
};

}  // namespace voxtrench::AdMob
