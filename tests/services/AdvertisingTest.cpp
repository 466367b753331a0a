/*
 * Checks when banners and interstitials are requested, replaced and shown, against an ad service
 * whose events the tests fire by hand. The fixture's SetUp already brings the first banner
 * request, so a test body starts with a banner that has neither loaded nor failed. After moves the
 * clock and runs a frame, which the banner's retry needs; the interstitial tests move only the
 * clock, because their decision is made at the call. An interstitial is requested, loaded, judged
 * and then shown, and ReturnToTitleShowsAd keeps that order.
 */
#include <gtest/gtest.h>

#include <limits>

#include "services/AdMobFacade.hpp"
#include "services/AdMobInterstitial.hpp"
#include "services/AdMobScript.hpp"
#include "services/AdTimingManager.hpp"
#include "services/ServicesFixture.hpp"

namespace voxtrench::testing {
namespace {

class AdvertisingTest : public ServicesFixture {
  protected:
    void SetUp() override {
        // The base set-up has to come first: the lookup below finds the banner component only once
        // the runtime has been filled.
        ServicesFixture::SetUp();
        banner = runtime.FindComponent<AdMob::AdMobScript>();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use banner
        // unchecked.
        ASSERT_NE(banner, nullptr);
    }

    // Wall-clock seconds pass while the game runs a frame.
    void After(double seconds) {
        // The clock moves first so that the frame already sees the new time; the other way round,
        // a retry would show up one call late.
        clock.Advance(seconds);
        Frames(1);
    }

    void Fail(FakeAdService::Banner& view) { view.events.onAdFailedToLoad("no fill"); }

    void WinTimes(GameLevel level, int wins) {
        SetLevel(level);
        for (int i = 0; i < wins; ++i)
            results->Win();
    }

    // A game started (the interstitial requested and loaded), played, and the title reached again.
    bool ReturnToTitleShowsAd(bool loaded = true) {
        adMobFacade->RequestInterstitialAd();
        if (loaded)
            ads.LastInterstitial().FinishLoading();
        // The request above created a new ad, so LastInterstitial is the one this return would
        // show. Counting its shows, instead of relying on the judgement alone, gives false when
        // either call declines.
        const int shownBefore = ads.LastInterstitial().shows;
        if (adMobFacade->JudgeShowInterstitialAd())
            adMobFacade->ShowInterstitialAd();
        return ads.LastInterstitial().shows > shownBefore;
    }

    AdMob::AdMobScript* banner = nullptr;
};

TEST_F(AdvertisingTest, TheBannerIsRequestedAtStartUp) {
    EXPECT_TRUE(ads.pauseOnBackground);
    EXPECT_EQ(ads.initializations, 1);
    ASSERT_EQ(ads.banners.size(), 1u);
    EXPECT_EQ(ads.LastBanner().size.width, display.ScreenWidth());
    ASSERT_EQ(ads.LastBanner().loads.size(), 1u);
    EXPECT_EQ(banner->bannerView.get(), ads.banners[0].get());
}

TEST_F(AdvertisingTest, ABannerThatHasNotLoadedIsAskedForAgainOnceAMinute) {
    // Counted from the first request, 59 s and 60 s bring nothing and 60.5 s brings the second
    // banner. Counted from the second, 30 s is too early and 61 s is enough.
    Fail(ads.LastBanner());
    After(59.0);
    After(1.0);
    // A minute to the tick is not yet later than a minute.
    EXPECT_EQ(ads.banners.size(), 1u);
    After(0.5);
    ASSERT_EQ(ads.banners.size(), 2u);
    EXPECT_TRUE(log.Contains("バナーが表示されてないのでリクエスト"));
    // No failure reported either: the next request still follows a minute later.
    After(30.0);
    EXPECT_EQ(ads.banners.size(), 2u);
    After(31.0);
    EXPECT_EQ(ads.banners.size(), 3u);
    // The banners replaced are gone, and their late events change nothing.
    EXPECT_TRUE(ads.banners[0]->destroyed);
    EXPECT_TRUE(ads.banners[1]->destroyed);
    EXPECT_FALSE(ads.banners[2]->destroyed);
}

TEST_F(AdvertisingTest, ALoadedBannerStaysUntilItFails) {
    ads.LastBanner().events.onAdLoaded();
    EXPECT_TRUE(banner->isBannerLoaded);
    // Twenty minutes without a new request: once a banner has loaded, its age no longer matters,
    // only a failure does.
    After(600.0);
    After(600.0);
    EXPECT_EQ(ads.banners.size(), 1u);
    Fail(ads.LastBanner());
    EXPECT_FALSE(banner->isBannerLoaded);
    // More than a minute has passed since the last request, so the next follows at once.
    After(0.1);
    EXPECT_EQ(ads.banners.size(), 2u);
}

TEST_F(AdvertisingTest, BannerEventsAreLogged) {
    auto& events = ads.LastBanner().events;
    events.onAdOpening();
    events.onAdClosed();
    events.onAdLeavingApplication();
    Fail(ads.LastBanner());
    for (const char* line : {"HandleAdOpened event received", "HandleAdClosed event received",
                             "HandleAdLeavingApplication event received",
                             "HandleFailedToReceiveAd event received with message: no fill"}) {
        EXPECT_TRUE(log.Contains(line)) << line;
    }
}

// extraWidth is added to the screen's 1080 pixels, so 1 already gives 1081 and is too wide. A
// height of exactly 320 still fits, while 321 does not.
struct SizeCase {
    const char* label;
    int extraWidth;
    int height;
    bool replaced;
};

class BannerSizeTest : public AdvertisingTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(BannerSizeTest, ABannerTooBigForTheScreenBecomesASmartBanner) {
    const SizeCase& c = GetParam();
    ads.adaptiveExtraWidth = c.extraWidth;
    ads.adaptiveHeight = c.height;
    // Forgets the start-up banner, so that the count and index 0 below refer to the request made
    // here.
    ads.banners.clear();
    banner->RequestBanner();
    // The size in pixels is asked of a banner that exists, so an oversized one is created first
    // and then followed by a second of the smart size.
    ASSERT_EQ(ads.banners.size(), c.replaced ? 2u : 1u);
    const auto& shown = ads.LastBanner();
    EXPECT_EQ(banner->bannerView.get(), &shown);
    ASSERT_EQ(shown.loads.size(), 1u);
    if (c.replaced) {
        EXPECT_EQ(shown.size.width, FakeAdService::kSmartSize.width);
        // The oversized banner is given up before it is loaded, so only the banner that stays asks
        // for an ad.
        EXPECT_TRUE(ads.banners[0]->loads.empty());
        EXPECT_TRUE(log.Contains("サイズオーバー"));
    }
}

// The screen is 1080 by 1920: a sixth of its height is 320 pixels.
INSTANTIATE_TEST_SUITE_P(Sizes, BannerSizeTest,
                         ::testing::Values(SizeCase{"Fits", 0, 320, false},
                                           SizeCase{"TooWide", 1, 50, true},
                                           SizeCase{"TooTall", 0, 321, true}),
                         [](const auto& info) { return std::string(info.param.label); });

struct ModeCase {
    const char* label;
    bool testMode;
    const char* banner;
    const char* interstitial;
};

class AdModeTest : public AdvertisingTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(AdModeTest, TestModeUsesTheTestUnitsWithTheSameTestDevices) {
    const ModeCase& c = GetParam();
    // These values are set after start-up, so the first banner does not carry them; both ads have
    // to be requested afresh below.
    config->BannerAdUnitID_Android = "banner-own";
    config->BannerAdUnitID_Android_Test = "banner-test";
    config->InterstitialAdUnitID_Android = "interstitial-own";
    config->InterstitialTestAdUnitID_Android = "interstitial-test";
    config->TestDeviceIDs = {"device-b", "device-a"};
    debug->IsTestAdMode = c.testMode;
    banner->RequestBanner();
    adMobFacade->RequestInterstitialAd();
    EXPECT_EQ(ads.LastBanner().unitId, c.banner);
    EXPECT_EQ(ads.LastInterstitial().unitId, c.interstitial);
    // The devices are expected in the configured order, which is deliberately not the sorted one.
    const std::vector<std::string> devices{"device-b", "device-a"};
    EXPECT_EQ(ads.LastBanner().loads.at(0).testDevices, devices);
    EXPECT_EQ(ads.LastInterstitial().loads.at(0).testDevices, devices);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, AdModeTest,
    ::testing::Values(ModeCase{"Test", true, "banner-test", "interstitial-test"},
                      ModeCase{"Normal", false, "banner-own", "interstitial-own"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(AdvertisingTest, EachGameStartReplacesTheInterstitial) {
    adMobFacade->RequestInterstitialAd();
    adMobFacade->RequestInterstitialAd();
    ASSERT_EQ(ads.interstitials.size(), 2u);
    EXPECT_TRUE(ads.interstitials[0]->destroyed);
    EXPECT_FALSE(ads.interstitials[1]->destroyed);
}

struct WinsCase {
    int wins;
    bool shown;
};

class InterstitialWinsTest : public AdvertisingTest,
                             public ::testing::WithParamInterface<WinsCase> {};

TEST_P(InterstitialWinsTest, OnlyALevelWonTwiceShowsOne) {
    WinTimes(GameLevel::HARD, GetParam().wins);
    // Wins at another level do not count here.
    WinTimes(GameLevel::EASY, 5);
    // Back to HARD before judging, since the wins of the current level decide: with 0 wins here,
    // the 5 at EASY must not let an ad through.
    SetLevel(GameLevel::HARD);
    // An hour passes so that a refusal cannot come from the interval between ads.
    clock.Advance(3600.0);
    EXPECT_EQ(ReturnToTitleShowsAd(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Wins, InterstitialWinsTest,
                         ::testing::Values(WinsCase{0, false}, WinsCase{1, false},
                                           WinsCase{2, true}, WinsCase{3, true}));

TEST_F(AdvertisingTest, InterstitialsKeepTheirInterval) {
    WinTimes(GameLevel::EASY, 2);
    // The first eligible return of a run shows one at once.
    EXPECT_TRUE(ReturnToTitleShowsAd());
    EXPECT_EQ(AdTimingManager::Instance()->LastAdDateTime, clock.Now());
    EXPECT_TRUE(log.Contains("#####ShowInterstitialAd"));
    // Refused at 60 s and at 120 s, shown at 121 s, so the interval here is two minutes. It also
    // proves that a refused return leaves the time of the last ad alone; otherwise the wait would
    // start over at each try.
    clock.Advance(60.0);
    EXPECT_FALSE(ReturnToTitleShowsAd());
    clock.Advance(60.0);
    // Exactly the interval is not more than it.
    EXPECT_FALSE(ReturnToTitleShowsAd());
    clock.Advance(1.0);
    EXPECT_TRUE(ReturnToTitleShowsAd());
}

TEST_F(AdvertisingTest, AnInterstitialNotLoadedIsSkippedWithoutTakingTheTime) {
    WinTimes(GameLevel::EASY, 2);
    EXPECT_FALSE(ReturnToTitleShowsAd(false));
    EXPECT_TRUE(log.Contains("Ad Is Loaded ? : False"));
    // The minimum time point stands for no ad shown yet, which is why the next return with a
    // loaded ad succeeds without any waiting.
    EXPECT_EQ(AdTimingManager::Instance()->LastAdDateTime, WallClock::TimePoint::min());
    EXPECT_TRUE(ReturnToTitleShowsAd());
    EXPECT_TRUE(log.Contains("Ad Is Loaded ? : True"));
}

// Zero and negative minutes mean no wait, so a millisecond is enough. The largest value,
// 2147483647 minutes, is about 1.29e11 seconds, more than 32 bits hold, and 1e9 seconds are still
// short of it.
struct IntervalCase {
    std::int32_t minutes;
    double secondsAfter;
    bool shown;
};

class InterstitialIntervalTest : public AdvertisingTest,
                                 public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(InterstitialIntervalTest, AnyConfiguredIntervalIsJudgedWithoutOverflow) {
    config->AdIntervalMinutes = GetParam().minutes;
    WinTimes(GameLevel::EASY, 2);
    // The first ad sets the time from which the configured interval is measured.
    ASSERT_TRUE(ReturnToTitleShowsAd());
    clock.Advance(GetParam().secondsAfter);
    EXPECT_EQ(ReturnToTitleShowsAd(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Intervals, InterstitialIntervalTest,
    ::testing::Values(IntervalCase{0, 0.001, true}, IntervalCase{-5, 0.001, true},
                      IntervalCase{5, 299.0, false}, IntervalCase{5, 301.0, true},
                      IntervalCase{std::numeric_limits<std::int32_t>::max(), 1e9, false}));

}  // namespace
}  // namespace voxtrench::testing
