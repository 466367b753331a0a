/*
 * Keeps at most one full-screen advertisement, from its request to its end. RequestInterstitial
 * replaces the current one and starts loading, and a later ShowAd presents it if the load has
 * finished. The event handlers only log, so readiness is read from the advertisement itself.
 */
#include "services/AdMobInterstitial.hpp"

#include "core/GameConfig.hpp"
#include "engine/Log.hpp"
#include "services/AdRequests.hpp"
#include "services/AdTimingManager.hpp"

namespace voxtrench::AdMob {

void AdMobInterstitial::OnDestroy() {
    DestroyInterstitial();
}

void AdMobInterstitial::RequestInterstitial() {
    engine::Log::Info("RequestInterstitial");
    const auto* config = GameConfig::Instance();
    if (!adService || !config)
        return;
    const std::string& unitId = ChooseUnitId(config->InterstitialAdUnitID_Android,
                                             config->InterstitialTestAdUnitID_Android);
    // The old advertisement goes first, so when creation fails the pointer stays null and ShowAd
    // has nothing to show.
    DestroyInterstitial();
    interstitial = adService->CreateInterstitial(unitId);
    if (!interstitial)
        return;
    // Handlers are set before loading starts, so that an event raised during LoadAd is not missed.
    RegisterHandlers(*interstitial);
    interstitial->LoadAd(BuildAdRequest(*config));
}

void AdMobInterstitial::ShowAd() {
    engine::Log::Info("ShowAd");
    const bool loaded = interstitial && interstitial->IsLoaded();
    engine::Log::Info(std::string("Ad Is Loaded ? : ") + (loaded ? "True" : "False"));
    if (!loaded)
        return;
    // The time is noted only when a loaded advertisement is about to be shown; without a timing
    // manager it is shown all the same.
    if (auto* timing = AdTimingManager::Instance())
        timing->SetLastAdDateTime();
    interstitial->Show();
}

// The previous advertisement's handlers go with it, so its late events cannot reach this one.
void AdMobInterstitial::DestroyInterstitial() {
    if (!interstitial)
        return;
    // Cleared before Destroy, so that an event raised while it runs finds no handler.
    interstitial->events = {};
    interstitial->Destroy();
    interstitial.reset();
}

void AdMobInterstitial::RegisterHandlers(InterstitialAd& ad) {
    // The handlers capture this component by plain pointer, which is why OnDestroy has to clear
    // them.
    ad.events.onAdLoaded = [this] { HandleOnAdLoaded(); };
    ad.events.onAdFailedToLoad = [this](const std::string& message) {
        HandleOnAdFailedToLoad(message);
    };
    ad.events.onAdOpening = [this] { HandleOnAdOpened(); };
    ad.events.onAdClosed = [this] { HandleOnAdClosed(); };
    ad.events.onAdLeavingApplication = [this] { HandleOnAdLeavingApplication(); };
}

void AdMobInterstitial::HandleOnAdLoaded() {
    engine::Log::Info("HandleAdLoaded event received");
}

void AdMobInterstitial::HandleOnAdFailedToLoad(const std::string& message) {
    engine::Log::Info("HandleFailedToReceiveAd event received with message: " + message);
}

void AdMobInterstitial::HandleOnAdOpened() {
    engine::Log::Info("HandleAdOpened event received");
}

void AdMobInterstitial::HandleOnAdClosed() {
    engine::Log::Info("HandleAdClosed event received");
}

void AdMobInterstitial::HandleOnAdLeavingApplication() {
    engine::Log::Info("HandleAdLeavingApplication event received");
}

}  // namespace voxtrench::AdMob
