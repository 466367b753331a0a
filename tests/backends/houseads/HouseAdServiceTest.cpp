/*
 * Runs the house ad service on a clock and a display that the tests control, and checks its sizes,
 * timing, events and what is on screen. LoadAd only starts a load, and its outcome arrives in a
 * Poll once the delay has passed. Taps, shows and closes also leave their events for a later Poll,
 * although showing and closing a card change the service's state at once. Most tests therefore
 * act, advance the clock, poll, and compare the list that Record fills.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backends/houseads/HouseAdService.hpp"
#include "backends/recording/HeadlessClock.hpp"
#include "backends/recording/HeadlessDisplay.hpp"

namespace voxtrench {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Writes every event of an ad into one list, in the order they arrive.
template <class Ad>
void Record(Ad& ad, std::vector<std::string>& events) {
    // The handlers keep a reference to the list, so it must outlive every poll that can still
    // reach this ad.
    ad.events.onAdLoaded = [&events] { events.push_back("loaded"); };
    // The message becomes part of the entry, so one comparison checks both its text and its place
    // in the order.
    ad.events.onAdFailedToLoad = [&events](const std::string& message) { events.push_back("failed: " + message); };
    ad.events.onAdOpening = [&events] { events.push_back("opening"); };
    ad.events.onAdClosed = [&events] { events.push_back("closed"); };
    ad.events.onAdLeavingApplication = [&events] { events.push_back("leaving"); };
}

class HouseAdServiceTest : public ::testing::Test {
protected:
    // Moving the clock delivers nothing by itself; the poll after it reports what has come due.
    void Step(double seconds) {
        clock.Advance(seconds);
        service.Poll();
    }

    // Leaves "loaded" in the list, which the calling test must count in what it expects. The
    // caller has to keep the pointer, since a dropped banner reports nothing.
    std::shared_ptr<BannerView> LoadedBanner() {
        auto banner = service.CreateBanner("banner-unit", service.AdaptiveBannerSize(1080));
        Record(*banner, events);
        banner->LoadAd({});
        Step(0.5);
        return banner;
    }

    // Each call adds another "loaded" to the shared list, and half a second is the service's
    // default delay.
    std::shared_ptr<InterstitialAd> LoadedInterstitial() {
        auto ad = service.CreateInterstitial("card-unit");
        Record(*ad, events);
        ad->LoadAd({});
        Step(0.5);
        return ad;
    }

    // The service is built from the clock and the display, so both must be declared before it.
    HeadlessClock clock;
    HeadlessDisplay display{1080, 1920};
    HouseAdService service{clock, display};
    std::vector<std::string> events;
};

TEST(HouseAdSizes, AdaptiveAndSmartBannersFollowTheScreen) {
    struct Case {
        int screenWidth;
        int screenHeight;
        float density;
        AdSize adaptive;
        AdSize smart;
    };
    // Adaptive: 15 % of the screen height within 50 to 90 dp. Smart: 32, 50 or 90 dp tall.
    const Case cases[] = {
        {1080, 1920, 0.0f, {1080, 270}, {1080, 150}},    // 640 dp tall: capped at 90
        {720, 1280, 0.0f, {720, 180}, {720, 100}},       // density 2
        {1080, 1600, 0.0f, {1080, 240}, {1080, 150}},    // 80 dp, inside the range
        {1080, 1000, 0.0f, {1080, 150}, {1080, 96}},     // a short screen: 50 dp floor, smart 32 dp
        {1920, 1080, 0.0f, {1920, 267}, {1920, 171}},    // landscape
        {1080, 2340, 2.625f, {1080, 236}, {1080, 236}},  // a tall screen: smart 90 dp
    };
    // A density of 0 makes the service derive one, and the expected sizes fit width / 360. In
    // landscape that is 1920 / 360 = 5.33, so 1080 pixels are 202.5 dp; 15 % of that is under the
    // floor, and 50 dp come to 267 pixels. A given density is used as it stands: 90 × 2.625 =
    // 236.25, so 236.
    for (const Case& c : cases) {
        HeadlessClock clock;
        HeadlessDisplay display(c.screenWidth, c.screenHeight);
        HouseAdService service(clock, display, {0.5, c.density});
        const AdSize adaptive = service.AdaptiveBannerSize(c.screenWidth);
        const AdSize smart = service.SmartBannerSize();
        const std::string name = std::to_string(c.screenWidth) + "x" + std::to_string(c.screenHeight);
        EXPECT_EQ(adaptive.width, c.adaptive.width) << name;
        EXPECT_EQ(adaptive.height, c.adaptive.height) << name;
        EXPECT_EQ(smart.width, c.smart.width) << name;
        EXPECT_EQ(smart.height, c.smart.height) << name;
    }
}

TEST_F(HouseAdServiceTest, AdaptiveWidthIsTheOneAskedForOrTheFullScreen) {
    // A width beyond the screen's 1080 is kept, not clamped; zero and negative widths mean the
    // full screen.
    EXPECT_EQ(service.AdaptiveBannerSize(2000).width, 2000);
    EXPECT_EQ(service.AdaptiveBannerSize(0).width, 1080);
    EXPECT_EQ(service.AdaptiveBannerSize(-1).width, 1080);
}

TEST_F(HouseAdServiceTest, BannerKeepsItsSizeAndRecordsTheRequest) {
    auto banner = service.CreateBanner("banner-unit", {320, 50});
    banner->LoadAd({{"device-b", "device-a"}});

    EXPECT_EQ(banner->WidthInPixels(), 320);
    EXPECT_EQ(banner->HeightInPixels(), 50);
    // The request is on record as soon as LoadAd returns, without a poll, and its devices keep the
    // order given.
    ASSERT_EQ(service.Requests().size(), 1u);
    EXPECT_EQ(service.Requests()[0].kind, HouseAdService::AdKind::Banner);
    EXPECT_EQ(service.Requests()[0].unitId, "banner-unit");
    EXPECT_THAT(service.Requests()[0].testDevices, ElementsAre("device-b", "device-a"));
    EXPECT_EQ(service.BannerRequests(), 1);
}

TEST_F(HouseAdServiceTest, BannerLoadsAfterTheDelayThenReportsTapEventsInOrder) {
    auto banner = service.CreateBanner("banner-unit", {1080, 270});
    Record(*banner, events);
    banner->LoadAd({});
    EXPECT_THAT(events, IsEmpty()) << "no event may fire inside the request";

    // The two steps stop just short of the half second and then reach it, so a load that came
    // early would show here.
    Step(0.49);
    EXPECT_THAT(events, IsEmpty());
    EXPECT_FALSE(service.DisplayedBanner());
    Step(0.01);
    EXPECT_THAT(events, ElementsAre("loaded"));
    ASSERT_TRUE(service.DisplayedBanner());
    EXPECT_EQ(service.DisplayedBanner()->height, 270);

    // The tap only queues its events; the next poll delivers all three together.
    service.TapBanner();
    EXPECT_THAT(events, ElementsAre("loaded"));
    service.Poll();
    EXPECT_THAT(events, ElementsAre("loaded", "opening", "leaving", "closed"));
    EXPECT_EQ(service.BannersLoaded(), 1);
}

TEST_F(HouseAdServiceTest, BannerFailuresCarryTheirMessageAndTakeTheBannerOffTheScreen) {
    auto banner = LoadedBanner();
    // One planned failure covers one load, so the first reload fails and the second succeeds.
    service.BannerFailures().FailNext(1, "No fill");

    banner->LoadAd({});
    Step(0.5);
    EXPECT_THAT(events, ElementsAre("loaded", "failed: No fill"));
    EXPECT_FALSE(service.DisplayedBanner());

    banner->LoadAd({});
    Step(0.5);
    EXPECT_THAT(events, ElementsAre("loaded", "failed: No fill", "loaded"));
    EXPECT_TRUE(service.DisplayedBanner());
}

TEST_F(HouseAdServiceTest, AdsWithoutAUnitIdNeverLoad) {
    auto banner = service.CreateBanner("", {320, 50});
    auto card = service.CreateInterstitial("");
    Record(*banner, events);
    Record(*card, events);

    banner->LoadAd({});
    card->LoadAd({});
    Step(0.5);

    // Both ads write to the same list, so the message must appear twice.
    EXPECT_THAT(events, ElementsAre("failed: Invalid ad unit id", "failed: Invalid ad unit id"));
    EXPECT_FALSE(service.DisplayedBanner());
    EXPECT_FALSE(card->IsLoaded());
}

TEST_F(HouseAdServiceTest, DestroyedOrDroppedBannersReportNothing) {
    auto destroyed = service.CreateBanner("banner-unit", {320, 50});
    auto dropped = service.CreateBanner("banner-unit", {320, 50});
    Record(*destroyed, events);
    Record(*dropped, events);
    destroyed->LoadAd({});
    dropped->LoadAd({});

    // Two ways to end a banner while its load is pending: Destroy with the pointer still held, and
    // letting go of the last pointer.
    destroyed->Destroy();
    dropped.reset();
    Step(1.0);

    EXPECT_THAT(events, IsEmpty());
    EXPECT_FALSE(service.DisplayedBanner());
}

TEST_F(HouseAdServiceTest, DestroyingTheShownBannerTakesItAwayAndStopsItsTaps) {
    auto banner = LoadedBanner();
    banner->Destroy();
    // With no banner on screen the tap must queue nothing, so the poll adds no events.
    service.TapBanner();
    service.Poll();

    EXPECT_FALSE(service.DisplayedBanner());
    EXPECT_THAT(events, ElementsAre("loaded"));
}

TEST_F(HouseAdServiceTest, OnlyTheLatestLoadOfAnAdReports) {
    auto banner = service.CreateBanner("banner-unit", {320, 50});
    Record(*banner, events);
    // The first load is due at 0.5 s and its replacement, requested at 0.25 s, at 0.75 s. The
    // planned failure is spent on the first request although that never reports, so the second one
    // loads.
    service.BannerFailures().FailNext(1, "No fill");
    banner->LoadAd({});
    Step(0.25);
    banner->LoadAd({});
    Step(0.25);
    EXPECT_THAT(events, IsEmpty()) << "the superseded load still reported";
    Step(0.25);
    EXPECT_THAT(events, ElementsAre("loaded"));
}

TEST_F(HouseAdServiceTest, AHandlerThatRequestsAgainWaitsForTheNextPoll) {
    // With no delay the handler's new load is due at once, so a poll that went on until nothing
    // was due would never return.
    service.SetLoadDelay(0.0);
    service.BannerFailures().FailAll("No fill");
    auto banner = service.CreateBanner("banner-unit", {320, 50});
    int failures = 0;
    banner->events.onAdFailedToLoad = [&](const std::string&) {
        ++failures;
        banner->LoadAd({});
    };
    banner->LoadAd({});

    service.Poll();
    EXPECT_EQ(failures, 1);
    service.Poll();
    EXPECT_EQ(failures, 2);
    // Another load is still pending and the handler refers to this test's locals, so it is removed
    // before they go out of scope.
    banner->events = {};
}

TEST_F(HouseAdServiceTest, HandlersMayBeLeftUnset) {
    auto banner = service.CreateBanner("banner-unit", {320, 50});
    auto card = service.CreateInterstitial("card-unit");
    banner->LoadAd({});
    card->LoadAd({});
    Step(0.5);
    // Calling an empty std::function throws, so the service has to test each handler before it
    // reports an event.
    card->Show();
    service.TapBanner();
    service.CloseInterstitial();
    service.Poll();
    EXPECT_TRUE(service.DisplayedBanner());
}

TEST_F(HouseAdServiceTest, InitializeCompletesInTheNextPoll) {
    bool completed = false;
    service.Initialize([&] { completed = true; });
    // The callback must not run inside Initialize, and Initialized stays false until the poll that
    // runs it.
    EXPECT_FALSE(completed);
    EXPECT_FALSE(service.Initialized());
    service.Poll();
    EXPECT_TRUE(completed);
    EXPECT_TRUE(service.Initialized());
}

TEST(HouseInterstitialTiming, LoadsExactlyAfterTheDelayOrFails) {
    struct Case {
        double delay;
        bool fail;
        const char* event;
    };
    const Case cases[] = {
        {0.0, false, "loaded"},         {0.5, false, "loaded"},         {2.0, false, "loaded"},
        {0.0, true, "failed: No fill"}, {0.5, true, "failed: No fill"}, {3.0, true, "failed: No fill"},
    };
    for (const Case& c : cases) {
        HeadlessClock clock;
        HeadlessDisplay display(1080, 1920);
        HouseAdService service(clock, display, {c.delay, 0.0f});
        // Set before LoadAd, because the outcome may be settled when the load is requested.
        if (c.fail) service.InterstitialFailures().FailAll("No fill");
        auto card = service.CreateInterstitial("card-unit");
        std::vector<std::string> events;
        Record(*card, events);
        const std::string name = std::to_string(c.delay) + (c.fail ? " failing" : "");

        card->LoadAd({{"device"}});
        EXPECT_THAT(events, IsEmpty()) << name;
        // With no delay there is no moment before the load is due, so the early check is skipped
        // and the first poll must report.
        if (c.delay > 0.0) {
            clock.Advance(c.delay - 0.01);
            service.Poll();
            EXPECT_THAT(events, IsEmpty()) << name;
            EXPECT_FALSE(card->IsLoaded()) << name;
            clock.Advance(0.01);
        }
        service.Poll();
        EXPECT_THAT(events, ElementsAre(c.event)) << name;
        EXPECT_EQ(card->IsLoaded(), !c.fail) << name;
        // A load that fails still counts as a request.
        EXPECT_EQ(service.InterstitialRequests(), 1) << name;
    }
}

TEST_F(HouseAdServiceTest, InterstitialShowsOncePerLoadUntilThePlayerClosesIt) {
    auto card = LoadedInterstitial();
    ASSERT_TRUE(card->IsLoaded());

    card->Show();
    EXPECT_TRUE(service.InterstitialShowing());
    // Showing uses up the load at once, while "opening" waits for the poll.
    EXPECT_FALSE(card->IsLoaded());
    service.Poll();
    EXPECT_THAT(events, ElementsAre("loaded", "opening"));

    service.CloseInterstitial();
    EXPECT_FALSE(service.InterstitialShowing());
    service.Poll();
    EXPECT_THAT(events, ElementsAre("loaded", "opening", "closed"));

    // The load was spent by the first Show, so this one does nothing and the count stays at 1.
    card->Show();
    service.Poll();
    EXPECT_FALSE(service.InterstitialShowing());
    EXPECT_EQ(service.InterstitialsShown(), 1);
}

TEST_F(HouseAdServiceTest, InterstitialShownBeforeItLoadedShowsNothing) {
    auto card = service.CreateInterstitial("card-unit");
    Record(*card, events);
    card->LoadAd({});
    // No time has passed, so the load is not due and Show has nothing to put on screen.
    card->Show();
    service.Poll();

    EXPECT_FALSE(service.InterstitialShowing());
    EXPECT_EQ(service.InterstitialsShown(), 0);
    EXPECT_THAT(events, IsEmpty());
}

TEST_F(HouseAdServiceTest, DestroyedInterstitialNeitherLoadsNorShowsNorCloses) {
    auto loading = service.CreateInterstitial("card-unit");
    Record(*loading, events);
    loading->LoadAd({});
    loading->Destroy();
    Step(0.5);
    EXPECT_FALSE(loading->IsLoaded());
    // Destroy is final: a later LoadAd on the same card has no effect.
    loading->LoadAd({});
    Step(0.5);
    EXPECT_FALSE(loading->IsLoaded());
    EXPECT_THAT(events, IsEmpty());

    auto showing = LoadedInterstitial();
    showing->Show();
    // Destroying the card before the poll also discards its queued "opening", and the close that
    // follows finds no card. The one "loaded" left comes from LoadedInterstitial.
    showing->Destroy();
    EXPECT_FALSE(service.InterstitialShowing());
    service.CloseInterstitial();
    service.Poll();
    EXPECT_THAT(events, ElementsAre("loaded"));
}

TEST_F(HouseAdServiceTest, ASecondCardWaitsUntilTheFirstIsClosed) {
    auto first = LoadedInterstitial();
    auto second = LoadedInterstitial();
    first->Show();
    // Refused while the first card is up, this call leaves the second card's load unspent.
    second->Show();
    EXPECT_EQ(service.InterstitialsShown(), 1);
    EXPECT_TRUE(second->IsLoaded());

    service.CloseInterstitial();
    // The screen is free as soon as the first card closes, so no poll or new load is needed.
    second->Show();
    EXPECT_EQ(service.InterstitialsShown(), 2);
}

}  // namespace
}  // namespace voxtrench
