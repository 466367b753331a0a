/*
 * Keeps a banner advertisement on screen and asks again while none has loaded. Start makes the
 * first request, and Update repeats it until isBannerLoaded is set by a load event. Each request
 * notes its time, creates a banner that fits the screen, swaps it for the old one, and then
 * registers handlers before loading.
 */
#include "services/AdMobScript.hpp"

#include <chrono>

#include "core/GameConfig.hpp"
#include "engine/Log.hpp"
#include "services/AdRequests.hpp"

namespace voxtrench::AdMob {
namespace {

constexpr std::chrono::minutes kBannerRetryInterval{1};

// Compared as 32-bit floats, as the banner's pixel sizes are.
bool Oversized(const BannerView& banner, const Display& display) {
    // On a 1080 by 1920 screen the limits are 1080 across and 1920 / 6 = 320 down; a banner of
    // exactly that size still fits.
    const float screenWidth = static_cast<float>(display.ScreenWidth());
    const float screenHeight = static_cast<float>(display.ScreenHeight());
    return static_cast<float>(banner.WidthInPixels()) > screenWidth ||
           static_cast<float>(banner.HeightInPixels()) > screenHeight / 6.0f;
}

}  // namespace

void AdMobScript::Start() {
    if (!adService)
        return;
    adService->SetiOSAppPauseOnBackground(true);
    // The callback is empty: the first request follows at once and does not wait for
    // initialization to finish.
    adService->Initialize([] {});
    RequestBanner();
}

void AdMobScript::Update(float /*dt*/) {
    if (!adService || !clock || isBannerLoaded)
        return;
    if (lastRequestTime + kBannerRetryInterval < clock->Now()) {
        engine::Log::Info("バナーが表示されてないのでリクエスト");
        RequestBanner();
    }
}

void AdMobScript::OnDestroy() {
    ReplaceBanner(nullptr);
}

void AdMobScript::RequestBanner() {
    engine::Log::Info("RequestBanner");
    const auto* config = GameConfig::Instance();
    if (!adService || !clock || !display || !config)
        return;
    // Noted before the banner is created, so that a failed creation also waits out the retry
    // interval instead of being repeated every frame.
    lastRequestTime = clock->Now();
    const std::string& unitId =
        ChooseUnitId(config->BannerAdUnitID_Android, config->BannerAdUnitID_Android_Test);
    // The argument is evaluated first, so the new banner is created before the old one is
    // destroyed. A null result still removes the old one.
    ReplaceBanner(CreateFittingBanner(unitId));
    if (!bannerView)
        return;
    RegisterHandlers(*bannerView);
    bannerView->LoadAd(BuildAdRequest(*config));
}

// The caller has already checked adService and display. The smart banner used as the fallback is
// not measured again.
std::shared_ptr<BannerView> AdMobScript::CreateFittingBanner(const std::string& unitId) {
    auto banner =
        adService->CreateBanner(unitId, adService->AdaptiveBannerSize(display->ScreenWidth()));
    if (banner && Oversized(*banner, *display)) {
        engine::Log::Info("サイズオーバー");
        // The adaptive banner never loads, so it goes at once rather than waiting for its events.
        banner->Destroy();
        banner = adService->CreateBanner(unitId, adService->SmartBannerSize());
    }
    return banner;
}

// A replaced banner is destroyed: it would otherwise stay on screen beneath the new one and keep
// reporting events.
void AdMobScript::ReplaceBanner(std::shared_ptr<BannerView> banner) {
    if (bannerView) {
        // Emptied before Destroy, so that no event raised by it reaches the handlers.
        bannerView->events = {};
        bannerView->Destroy();
    }
    bannerView = std::move(banner);
}

void AdMobScript::RegisterHandlers(BannerView& banner) {
    // A plain pointer, because a shared one held in the banner's own events would keep the banner
    // alive forever.
    const BannerView* sender = &banner;
    banner.events.onAdLoaded = [this, sender] { HandleOnAdLoaded(*sender); };
    banner.events.onAdFailedToLoad = [this, sender](const std::string& message) {
        HandleOnAdFailedToLoad(*sender, message);
    };
    banner.events.onAdOpening = [this, sender] { HandleOnAdOpened(*sender); };
    banner.events.onAdClosed = [this, sender] { HandleOnAdClosed(*sender); };
    banner.events.onAdLeavingApplication = [this, sender] {
        HandleOnAdLeavingApplication(*sender);
    };
}

void AdMobScript::HandleOnAdLoaded(const BannerView& sender) {
    engine::Log::Info("HandleAdLoaded event received");
    // Once the flag is set, Update makes no further requests.
    if (IsCurrent(sender))
        isBannerLoaded = true;
}

void AdMobScript::HandleOnAdFailedToLoad(const BannerView& sender, const std::string& message) {
    engine::Log::Info("HandleFailedToReceiveAd event received with message: " + message);
    // This turns retries back on. If the last request is more than a minute old, the next Update
    // asks again straight away.
    if (IsCurrent(sender))
        isBannerLoaded = false;
}

void AdMobScript::HandleOnAdOpened(const BannerView& /*sender*/) {
    engine::Log::Info("HandleAdOpened event received");
}

void AdMobScript::HandleOnAdClosed(const BannerView& /*sender*/) {
    engine::Log::Info("HandleAdClosed event received");
}

void AdMobScript::HandleOnAdLeavingApplication(const BannerView& /*sender*/) {
    engine::Log::Info("HandleAdLeavingApplication event received");
}

}  // namespace voxtrench::AdMob
