#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/AdService.hpp"
#include "platform/Display.hpp"
#include "platform/FailurePlan.hpp"
#include "platform/WallClock.hpp"

namespace voxtrench {

class HouseBannerView;
class HouseInterstitialAd;

struct HouseAdOptions {
    // Wall-clock seconds from a load request to its loaded or failed event.
    double loadDelaySeconds = 0.5;
    // Screen pixels per density-independent pixel; 0 derives it from a 360-wide phone screen.
    float density = 0.0f;
};

// The advertising contract the game relies on, serving house advertisements: a banner strip at the
// bottom and a full-screen card the player closes. Loads take a delay on the wall clock and can be
// made to fail; every event fires from Poll, on the main thread. It must outlive its ads.
class HouseAdService final : public AdService {
public:
    enum class AdKind { Banner, Interstitial };
    struct RequestRecord {
        AdKind kind;
        std::string unitId;
        std::vector<std::string> testDevices;
    };

    // The message of a load that the failure settings make fail.
    static constexpr const char* kNoFill = "No fill";

    HouseAdService(const WallClock& clock, const Display& display, HouseAdOptions options = {});
    ~HouseAdService() override;

    void SetiOSAppPauseOnBackground(bool pause) override { pauseOnBackground_ = pause; }
    void Initialize(std::function<void()> onComplete) override;
    AdSize AdaptiveBannerSize(int widthInPixels) const override;
    AdSize SmartBannerSize() const override;
    std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size) override;
    std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
    void Poll() override;

    // Decided as each load is requested; the message is the one the failed event carries.
    FailurePlan& BannerFailures() { return bannerFailures_; }
    FailurePlan& InterstitialFailures() { return interstitialFailures_; }
    void SetLoadDelay(double seconds) { options_.loadDelaySeconds = seconds; }

    // The player tapping the banner on screen: it opens the advertiser's page outside the game
    // and the player comes back; its opening, leaving and closed events follow in the next Poll.
    void TapBanner();
    // The player closing the full-screen card; its closed event follows in the next Poll.
    void CloseInterstitial();
    bool InterstitialShowing() const;
    // The size of the banner on screen: the last one that loaded, while it stands.
    std::optional<AdSize> DisplayedBanner() const;

    bool Initialized() const { return initialized_; }
    bool PauseOnBackground() const { return pauseOnBackground_; }
    int BannerRequests() const { return bannerRequests_; }
    int BannersLoaded() const { return bannersLoaded_; }
    int InterstitialRequests() const { return interstitialRequests_; }
    int InterstitialsShown() const { return interstitialsShown_; }
    const std::vector<RequestRecord>& Requests() const { return requests_; }

private:
    friend class HouseBannerView;
    friend class HouseInterstitialAd;

    struct Scheduled {
        WallClock::TimePoint due;
        std::function<void()> fire;
    };

    float Density() const;
    void Schedule(double delaySeconds, std::function<void()> fire);
    std::optional<std::string> TakeFailure(FailurePlan& plan, const std::string& unitId);
    void LoadBanner(const std::shared_ptr<HouseBannerView>& banner, const AdRequest& request);
    void LoadInterstitial(const std::shared_ptr<HouseInterstitialAd>& ad, const AdRequest& request);
    void ShowInterstitial(const std::shared_ptr<HouseInterstitialAd>& ad);
    void Forget(const HouseInterstitialAd& ad);
    void Forget(const HouseBannerView& banner);

    const WallClock& clock_;
    const Display& display_;
    HouseAdOptions options_;
    FailurePlan bannerFailures_;
    FailurePlan interstitialFailures_;
    std::vector<Scheduled> scheduled_;
    std::vector<RequestRecord> requests_;
    std::weak_ptr<HouseInterstitialAd> showing_;
    std::weak_ptr<HouseBannerView> displayed_;
    bool initialized_ = false;
    bool pauseOnBackground_ = false;
    int bannerRequests_ = 0;
    int bannersLoaded_ = 0;
    int interstitialRequests_ = 0;
    int interstitialsShown_ = 0;
};

}  // namespace voxtrench
