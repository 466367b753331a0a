/*
 * Turns settings text into a configured house ad service and judges the outcome by how ads load,
 * never by reading settings back. Each Service parses its text and applies it while being built,
 * so a case needs a fresh one. The test moves the clock by hand and calls Poll to deliver results,
 * so no real time passes. Values that are refused must leave the default in force and log one
 * warning.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/houseads/HouseAdSettings.hpp"
#include "backends/recording/HeadlessClock.hpp"
#include "backends/recording/HeadlessDisplay.hpp"
#include "engine/Log.hpp"

namespace voxtrench {
namespace {

using ::testing::HasSubstr;

struct Service {
    explicit Service(const std::string& settingsText) {
        // The second argument is the name that warnings carry, which is why the delay test looks
        // for "settings.ini:1:".
        settings.ReadText(settingsText, "settings.ini");
        ApplyHouseAdSettings(ads, settings);
    }

    // Seconds from a request until the interstitial has loaded, in steps of 0.01 up to 10 s.
    double LoadTime() {
        auto card = ads.CreateInterstitial("card-unit");
        card->LoadAd({});
        // Polling comes before the clock moves, so a delay of 0 is seen at step 0. Step 1000 is
        // the last poll, which lets a delay of exactly 10 s still count.
        for (int step = 0; step <= 1000; ++step) {
            ads.Poll();
            // The time comes from the step number instead of a running sum, so step 250 gives
            // exactly 2.5.
            if (card->IsLoaded()) return step / 100.0;
            clock.Advance(0.01);
        }
        return -1.0;
    }

    // Whether each of the coming loads of a kind fails.
    std::vector<bool> Failures(int loads, bool banners) {
        // Without a delay the single Poll in each round settles the load, whatever delay the
        // settings asked for.
        ads.SetLoadDelay(0.0);
        std::vector<bool> failed;
        for (int i = 0; i < loads; ++i) {
            std::shared_ptr<BannerView> banner = ads.CreateBanner("unit", {320, 50});
            std::shared_ptr<InterstitialAd> card = ads.CreateInterstitial("unit");
            bool didFail = false;
            // Only the no-fill message counts as a failure; a load that fails for another reason
            // is reported as false.
            auto onFailed = [&didFail](const std::string& message) { didFail = message == HouseAdService::kNoFill; };
            banner->events.onAdFailedToLoad = onFailed;
            card->events.onAdFailedToLoad = onFailed;
            if (banners) banner->LoadAd({});
            if (!banners) card->LoadAd({});
            ads.Poll();
            failed.push_back(didFail);
        }
        return failed;
    }

    // The service is built from the clock and the display, so both must be declared before it.
    HeadlessClock clock;
    HeadlessDisplay display{1080, 1920};
    HouseAdService ads{clock, display};
    Settings settings;
};

TEST(HouseAdSettings, LoadDelayIsReadOrTheDefaultStaysWithAWarning) {
    struct Case {
        const char* value;
        double loadTime;
        bool warned;
    };
    const Case cases[] = {
        {"0", 0.0, false},   {"2.5", 2.5, false}, {"0.25", 0.25, false}, {"abc", 0.5, true},
        {"-1", 0.5, true},   {"nan", 0.5, true},  {"inf", 0.5, true},    {"1e9", 0.5, true},
        {"1.5s", 0.5, true}, {"", 0.5, true},     {"10", 10.0, false},   {"3600.5", 0.5, true},
    };
    for (const Case& c : cases) {
        // The capture must exist before the Service, whose constructor is where the warnings are
        // logged.
        engine::LogCapture log;
        Service service(std::string("HouseAdLoadDelay = ") + c.value);
        EXPECT_DOUBLE_EQ(service.LoadTime(), c.loadTime) << c.value;
        EXPECT_EQ(log.Lines().size(), c.warned ? 1u : 0u) << c.value;
        for (const auto& line : log.Lines()) {
            EXPECT_THAT(line.text, HasSubstr("settings.ini:1: HouseAdLoadDelay")) << c.value;
        }
    }
}

TEST(HouseAdSettings, FailuresAreNoneAllOrACountOfComingLoads) {
    struct Case {
        const char* value;
        std::vector<bool> failed;
        bool warned;
    };
    // With three loads, "2" fails the first two and lets the third through. "2 loads" is refused
    // whole, not read as 2.
    const Case cases[] = {
        {"none", {false, false, false}, false},   {"all", {true, true, true}, false},
        {"2", {true, true, false}, false},        {"0", {false, false, false}, false},
        {"-1", {false, false, false}, true},      {"some", {false, false, false}, true},
        {"2 loads", {false, false, false}, true},
    };
    for (const bool banners : {true, false}) {
        const std::string name = banners ? "HouseAdBannerFailures" : "HouseAdInterstitialFailures";
        for (const Case& c : cases) {
            engine::LogCapture log;
            Service service(name + " = " + c.value);
            EXPECT_EQ(service.Failures(3, banners), c.failed) << name << " = " << c.value;
            EXPECT_EQ(log.Lines().size(), c.warned ? 1u : 0u) << name << " = " << c.value;
        }
    }
}

TEST(HouseAdSettings, BannerAndInterstitialFailuresAreSeparate) {
    // Both checks use one service, so the banner failures come first and must not spill over to
    // the interstitials.
    Service service("HouseAdBannerFailures = all\nHouseAdInterstitialFailures = none\n");
    EXPECT_EQ(service.Failures(2, true), (std::vector<bool>{true, true}));
    EXPECT_EQ(service.Failures(2, false), (std::vector<bool>{false, false}));
}

}  // namespace
}  // namespace voxtrench
