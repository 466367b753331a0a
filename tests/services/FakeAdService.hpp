/*
 * Records what the advertising code asks of the ad SDK and fires no ad event on its own, so a test
 * decides when an ad loads or fails. Created ads stay in lists that share ownership with the
 * caller, which lets a test inspect ads the game has already replaced. The settings for the
 * adaptive banner size must be made before the request they are meant to affect.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/AdService.hpp"

namespace voxtrench::testing {

// An advertising SDK whose events the test fires by hand, so that each rule is seen in isolation.
class FakeAdService final : public AdService {
  public:
    struct Banner final : BannerView {
        std::string unitId;
        AdSize size;
        std::vector<AdRequest> loads;
        bool destroyed = false;

        void LoadAd(const AdRequest& request) override { loads.push_back(request); }
        int WidthInPixels() const override { return size.width; }
        int HeightInPixels() const override { return size.height; }
        // Only marks the banner; the object lives on in banners for the test to look at.
        void Destroy() override { destroyed = true; }
    };

    struct Interstitial final : InterstitialAd {
        std::string unitId;
        std::vector<AdRequest> loads;
        bool loaded = false;
        bool destroyed = false;
        int shows = 0;

        void LoadAd(const AdRequest& request) override { loads.push_back(request); }
        // A destroyed ad counts as not loaded, even if its loading had finished.
        bool IsLoaded() const override { return loaded && !destroyed; }
        void Show() override { ++shows; }
        void Destroy() override { destroyed = true; }

        void FinishLoading() {
            // Set before the event, so that a handler asking IsLoaded already gets true.
            loaded = true;
            if (events.onAdLoaded)
                events.onAdLoaded();
        }
    };

    void SetiOSAppPauseOnBackground(bool pause) override { pauseOnBackground = pause; }
    void Initialize(std::function<void()> onComplete) override {
        ++initializations;
        // Completion is reported inside the call, so whatever the caller does on completion has
        // run before Initialize returns.
        if (onComplete)
            onComplete();
    }
    AdSize AdaptiveBannerSize(int widthInPixels) const override {
        return {widthInPixels + adaptiveExtraWidth, adaptiveHeight};
    }
    AdSize SmartBannerSize() const override { return kSmartSize; }
    std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size) override {
        auto banner = std::make_shared<Banner>();
        banner->unitId = unitId;
        banner->size = size;
        banners.push_back(banner);
        return banner;
    }
    std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override {
        auto ad = std::make_shared<Interstitial>();
        ad->unitId = unitId;
        interstitials.push_back(ad);
        return ad;
    }
    void Poll() override {}

    // Needs at least one banner, as back on an empty vector is undefined; a test that clears the
    // list must request again first.
    Banner& LastBanner() { return *banners.back(); }
    Interstitial& LastInterstitial() { return *interstitials.back(); }

    static constexpr AdSize kSmartSize{320, 50};

    bool pauseOnBackground = false;
    int initializations = 0;
    int adaptiveExtraWidth = 0;
    int adaptiveHeight = 50;
    std::vector<std::shared_ptr<Banner>> banners;
    std::vector<std::shared_ptr<Interstitial>> interstitials;
};

}  // namespace voxtrench::testing
