/*
 * Runs the banner retry and the interstitial show over the house-ad service instead of the
 * hand-fired fake, so that loads and failures arrive as frames run. Failures are switched on and
 * off through BannerFailures, and the outcome is read from the service's counters and the script's
 * state.
 */
#include <gtest/gtest.h>

#include "services/AdMobFacade.hpp"
#include "services/AdMobScript.hpp"
#include "services/ServicesFixture.hpp"

namespace voxtrench::testing {
namespace {

// The advertising rules over the house-ad service that headless and desktop runs use.
class HouseAdvertisingTest : public BasicServicesFixture<HouseAdService> {
protected:
    void After(double seconds) {
        clock.Advance(seconds);
        Frames(1);
    }

    AdMob::AdMobScript& Banner() { return *runtime.FindComponent<AdMob::AdMobScript>(); }
};

// No banner can be had from the first request on.
class HouseBannerOfflineTest : public HouseAdvertisingTest {
protected:
    void SetUp() override {
        // Must precede the base set-up, which makes the first banner request; set afterwards, it
        // would come too late for that one.
        ads.BannerFailures().FailAll("no fill");
        HouseAdvertisingTest::SetUp();
    }
};

TEST_F(HouseBannerOfflineTest, BannersThatFailAreRequestedEveryMinuteUntilOneLoads) {
    After(1.0);
    EXPECT_TRUE(ads.Initialized());
    EXPECT_TRUE(ads.PauseOnBackground());
    EXPECT_EQ(ads.BannerRequests(), 1);
    EXPECT_FALSE(Banner().isBannerLoaded);
    EXPECT_TRUE(log.Contains("HandleFailedToReceiveAd event received with message: no fill"));
    // Now 61 s after the first request and so past the minute; after this second request, 30 s is
    // too short and 61 s enough.
    After(60.0);
    EXPECT_EQ(ads.BannerRequests(), 2);
    After(30.0);
    EXPECT_EQ(ads.BannerRequests(), 2);
    After(31.0);
    EXPECT_EQ(ads.BannerRequests(), 3);
    ads.BannerFailures().Clear();
    After(61.0);
    // A frame in which no time passes lets the load be reported while no further request can fall
    // due.
    After(0.0);
    EXPECT_EQ(ads.BannerRequests(), 4);
    EXPECT_TRUE(Banner().isBannerLoaded);
    EXPECT_TRUE(ads.DisplayedBanner().has_value());
    After(600.0);
    EXPECT_EQ(ads.BannerRequests(), 4);
}

TEST_F(HouseAdvertisingTest, AnInterstitialLoadedAtTheStartShowsOnTheReturn) {
    SetLevel(GameLevel::NORMAL);
    results->Win();
    results->Win();
    adMobFacade->RequestInterstitialAd();
    EXPECT_EQ(ads.InterstitialRequests(), 1);
    // The load is reported in this frame, and the judgement below depends on it.
    Frames(1);
    ASSERT_TRUE(adMobFacade->JudgeShowInterstitialAd());
    adMobFacade->ShowInterstitialAd();
    EXPECT_EQ(ads.InterstitialsShown(), 1);
    EXPECT_TRUE(ads.InterstitialShowing());
    ads.CloseInterstitial();
    Frames(1);
    EXPECT_FALSE(ads.InterstitialShowing());
    // Since the show, no new ad was requested and the test let no time pass, so a second one is
    // refused.
    EXPECT_FALSE(adMobFacade->JudgeShowInterstitialAd());
}

}  // namespace
}  // namespace voxtrench::testing
