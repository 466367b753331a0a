/*
 * Plays the part of an advertising network using a list of timed closures. Loads, shows, taps and
 * closes each put a closure in scheduled_, and Poll fires those whose time has come, which is
 * where the ads' handlers run. Closures hold their ad weakly and look at its state again when they
 * fire, so an ad destroyed or released meanwhile stays silent. displayed_ and showing_ are weak
 * too, and tell which banner and which card are on screen.
 */
#include "backends/houseads/HouseAdService.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iterator>

#include "backends/houseads/HouseBannerView.hpp"
#include "backends/houseads/HouseInterstitialAd.hpp"

namespace voxtrench {
namespace {

// Phone layouts are drawn for a screen this many density-independent pixels wide.
constexpr float kReferenceWidthDp = 360.0f;

// An anchored adaptive banner is at most 15 % of the screen tall, and between 50 and 90 dp.
constexpr float kAdaptiveShare = 0.15f;
constexpr float kAdaptiveMinDp = 50.0f;
constexpr float kAdaptiveMaxDp = 90.0f;

// Smart banners are 32, 50 or 90 dp tall as the screen is short, ordinary or tall.
constexpr float kSmartShortScreenDp = 400.0f;
constexpr float kSmartTallScreenDp = 720.0f;

constexpr const char* kNoUnitId = "Invalid ad unit id";

// The game may leave any handler unset.
template <class Handler, class... Args>
void Notify(const Handler& handler, const Args&... args) {
    if (handler) handler(args...);
}

// Rounds to the nearest pixel: 50 dp at a density of 2.625 is 131.25, so 131.
int ToPixels(float dp, float density) {
    return static_cast<int>(std::lround(dp * density));
}

}  // namespace

HouseAdService::HouseAdService(const WallClock& clock, const Display& display, HouseAdOptions options)
    : clock_(clock), display_(display), options_(options) {}

HouseAdService::~HouseAdService() = default;

void HouseAdService::Initialize(std::function<void()> onComplete) {
    // Completion waits for a Poll even without a delay, and the flag is set before the callback so
    // that the callback already sees it.
    Schedule(0.0, [this, onComplete = std::move(onComplete)] {
        initialized_ = true;
        if (onComplete) onComplete();
    });
}

// A width of zero or less stands for the full screen width, as the SDK's full-width size does.
AdSize HouseAdService::AdaptiveBannerSize(int widthInPixels) const {
    const float density = Density();
    const int width = widthInPixels > 0 ? widthInPixels : display_.ScreenWidth();
    const float screenHeightDp = static_cast<float>(display_.ScreenHeight()) / density;
    // A screen of 1920 pixels at density 3 is 640 dp tall; 15 % is 96, held to 90 dp, so 270
    // pixels. At 400 dp the share is 60 and stands; at 300 dp it is 45 and is raised to 50.
    const float heightDp = std::clamp(std::round(screenHeightDp * kAdaptiveShare), kAdaptiveMinDp, kAdaptiveMaxDp);
    return {width, ToPixels(heightDp, density)};
}

AdSize HouseAdService::SmartBannerSize() const {
    const float density = Density();
    const float screenHeightDp = static_cast<float>(display_.ScreenHeight()) / density;
    // Both bounds belong to the lower step: exactly 400 dp gives 32 and exactly 720 dp gives 50.
    const float heightDp = screenHeightDp <= kSmartShortScreenDp  ? 32.0f
                           : screenHeightDp <= kSmartTallScreenDp ? 50.0f
                                                                  : 90.0f;
    return {display_.ScreenWidth(), ToPixels(heightDp, density)};
}

std::shared_ptr<BannerView> HouseAdService::CreateBanner(const std::string& unitId, AdSize size) {
    // The ads hand out shared_from_this when they load, so they must be owned by a shared_ptr from
    // the start.
    return std::make_shared<HouseBannerView>(*this, unitId, size);
}

std::shared_ptr<InterstitialAd> HouseAdService::CreateInterstitial(const std::string& unitId) {
    return std::make_shared<HouseInterstitialAd>(*this, unitId);
}

void HouseAdService::Poll() {
    // Only what is due now fires; what the handlers schedule waits for a later poll.
    const auto now = clock_.Now();
    auto notDue = std::stable_partition(scheduled_.begin(), scheduled_.end(),
                                        [now](const Scheduled& item) { return item.due <= now; });
    // Due items leave scheduled_ before any fires, because a handler may schedule more and so
    // reallocate that vector.
    std::vector<Scheduled> due(std::make_move_iterator(scheduled_.begin()), std::make_move_iterator(notDue));
    scheduled_.erase(scheduled_.begin(), notDue);
    // Items fire by due time, not by request order: a load asked at 0.0 s with a 0.5 s delay comes
    // after a tap at 0.2 s. Equal times keep the order they were scheduled in.
    std::stable_sort(due.begin(), due.end(), [](const Scheduled& a, const Scheduled& b) { return a.due < b.due; });
    for (Scheduled& item : due)
        item.fire();
}

void HouseAdService::TapBanner() {
    auto banner = displayed_.lock();
    if (!banner || banner->IsDestroyed()) return;
    Schedule(0.0, [weak = std::weak_ptr(banner)] {
        // The locked pointer keeps the banner alive through all three handlers, even if one drops
        // the game's last reference.
        auto view = weak.lock();
        if (!view || view->IsDestroyed()) return;
        Notify(view->events.onAdOpening);
        Notify(view->events.onAdLeavingApplication);
        Notify(view->events.onAdClosed);
    });
}

void HouseAdService::CloseInterstitial() {
    auto ad = showing_.lock();
    if (!ad) return;
    // Cleared at once, so a second close does nothing and another card can be shown before the
    // closed event fires.
    showing_.reset();
    Schedule(0.0, [weak = std::weak_ptr(ad)] {
        auto card = weak.lock();
        if (card && !card->IsDestroyed()) Notify(card->events.onAdClosed);
    });
}

bool HouseAdService::InterstitialShowing() const {
    auto ad = showing_.lock();
    return ad && !ad->IsDestroyed();
}

std::optional<AdSize> HouseAdService::DisplayedBanner() const {
    auto banner = displayed_.lock();
    if (!banner || banner->IsDestroyed()) return std::nullopt;
    return banner->Size();
}

float HouseAdService::Density() const {
    // A set density wins. Otherwise a width of 1080 gives 3, and an unknown width gives 1, so that
    // callers never divide by zero.
    if (options_.density > 0.0f) return options_.density;
    const int width = display_.ScreenWidth();
    return width > 0 ? static_cast<float>(width) / kReferenceWidthDp : 1.0f;
}

void HouseAdService::Schedule(double delaySeconds, std::function<void()> fire) {
    // A negative delay counts as none, and the time is cut to whole clock ticks.
    const auto delay = std::chrono::duration_cast<WallClock::TimePoint::duration>(
        std::chrono::duration<double>(std::max(delaySeconds, 0.0)));
    scheduled_.push_back({clock_.Now() + delay, std::move(fire)});
}

// The plan decides every request, so that a count of failures counts requests; a request without
// a unit id fails anyway, as the SDK refuses one.
std::optional<std::string> HouseAdService::TakeFailure(FailurePlan& plan, const std::string& unitId) {
    auto failure = plan.Take();
    if (unitId.empty()) return std::string(kNoUnitId);
    return failure;
}

void HouseAdService::LoadBanner(const std::shared_ptr<HouseBannerView>& banner, const AdRequest& request) {
    ++bannerRequests_;
    requests_.push_back({AdKind::Banner, banner->UnitId(), request.testDevices});
    // Each load takes a new number and its closure remembers it. If a second load starts before
    // the first reports, the first finds 1 against 2 and ends without an event, though both were
    // counted and recorded.
    const int generation = ++banner->loadGeneration_;
    // The outcome is fixed now; changing the plan later does not touch a load under way.
    auto failure = TakeFailure(bannerFailures_, banner->UnitId());
    Schedule(options_.loadDelaySeconds, [this, weak = std::weak_ptr(banner), generation, failure] {
        auto view = weak.lock();
        if (!view || view->IsDestroyed() || view->loadGeneration_ != generation) return;
        if (failure) {
            // A failed reload takes this banner off the screen, but leaves another banner that is
            // displayed.
            if (displayed_.lock() == view) displayed_.reset();
            Notify(view->events.onAdFailedToLoad, *failure);
            return;
        }
        ++bannersLoaded_;
        // Set before the event, so a handler asking for the displayed banner finds this one. It
        // replaces whichever loaded before.
        displayed_ = view;
        Notify(view->events.onAdLoaded);
    });
}

void HouseAdService::LoadInterstitial(const std::shared_ptr<HouseInterstitialAd>& ad, const AdRequest& request) {
    ++interstitialRequests_;
    requests_.push_back({AdKind::Interstitial, ad->UnitId(), request.testDevices});
    const int generation = ++ad->loadGeneration_;
    auto failure = TakeFailure(interstitialFailures_, ad->UnitId());
    Schedule(options_.loadDelaySeconds, [weak = std::weak_ptr(ad), generation, failure] {
        auto card = weak.lock();
        if (!card || card->IsDestroyed() || card->loadGeneration_ != generation) return;
        if (failure) {
            Notify(card->events.onAdFailedToLoad, *failure);
            return;
        }
        // Set before the event, so the handler may show the card straight away.
        card->loaded_ = true;
        Notify(card->events.onAdLoaded);
    });
}

void HouseAdService::ShowInterstitial(const std::shared_ptr<HouseInterstitialAd>& ad) {
    // One card at a time: a card refused here keeps its load and can be shown later.
    if (InterstitialShowing()) return;
    // Showing uses up the load, so the card needs another LoadAd before it can show again.
    ad->loaded_ = false;
    showing_ = ad;
    ++interstitialsShown_;
    Schedule(0.0, [weak = std::weak_ptr(ad)] {
        auto card = weak.lock();
        if (card && !card->IsDestroyed()) Notify(card->events.onAdOpening);
    });
}

void HouseAdService::Forget(const HouseInterstitialAd& ad) {
    // Compared by address, so destroying one card does not take another off the screen.
    if (showing_.lock().get() == &ad) showing_.reset();
}

void HouseAdService::Forget(const HouseBannerView& banner) {
    if (displayed_.lock().get() == &banner) displayed_.reset();
}

}  // namespace voxtrench
