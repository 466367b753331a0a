#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <memory>

#include "app/headless/HeadlessPlatform.hpp"
#include "backends/memory/MemoryObjectStore.hpp"
#include "support/TempFolder.hpp"

namespace voxtrench {
namespace {

using namespace std::chrono_literals;

constexpr WallClock::TimePoint kStart{std::chrono::sys_days{std::chrono::year{2025} / 3 / 14} + 9h};

HeadlessOptions FixedStart() {
    HeadlessOptions options;
    options.clockStart = kStart;
    return options;
}

class HeadlessPlatformTest : public ::testing::Test {
protected:
    // The order of these members matters: the platform is built from the folder and the object
    // store, so they must come before it and outlive it.
    testing::TempFolder folder;
    MemoryObjectStore objects{7};
    HeadlessPlatform platform{folder.Path(), PreferencesKind::Memory, objects, FixedStart()};
};

TEST_F(HeadlessPlatformTest, PlatformReachesTheOwnedTwins) {
    Platform& p = platform.Get();
    EXPECT_EQ(&p.clock, &platform.Clock());
    EXPECT_EQ(&p.display, &platform.Screen());
    EXPECT_EQ(&p.ads, &platform.Ads());
    EXPECT_EQ(&p.shareSheet, &platform.Shares());
    EXPECT_EQ(&p.screenCapture, &platform.Captures());
    EXPECT_EQ(&p.opener, &platform.Opener());
    EXPECT_EQ(&p.system, &platform.System());
    EXPECT_EQ(&p.preferences, &platform.Preferences());
    EXPECT_EQ(&p.objectStore, &objects);
    EXPECT_EQ(p.system.PersistentDataPath(), folder.Path().string());
    EXPECT_EQ(p.system.ApplicationVersion(), VOXTRENCH_VERSION);
    EXPECT_FALSE(p.system.IsJapanese());
    EXPECT_EQ(p.display.ScreenWidth(), 1080);
    EXPECT_EQ(p.display.ScreenHeight(), 1920);
}

TEST_F(HeadlessPlatformTest, TheWallClockMovesWithTheFramesWithoutDrifting) {
    struct Case {
        double dt;
        long frames;
        std::chrono::nanoseconds elapsed;
    };
    // An hour is 216,000 frames of a sixtieth. Cutting each to whole nanoseconds would lose about
    // two thirds of one per frame, some 144 microseconds in all, which the limit below catches.
    // Steps that are negative, infinite or not a number leave the clock where it is.
    const Case cases[] = {
        {1.0 / 60.0, 60, 1s},
        {1.0 / 60.0, 60L * 60 * 60, 1h},
        {1.0 / 30.0, 30L * 150, 150s},
        {0.0, 100, 0s},
        {-0.5, 3, 0s},
        {std::numeric_limits<double>::quiet_NaN(), 3, 0s},
        {std::numeric_limits<double>::infinity(), 1, 0s},
    };
    for (const Case& c : cases) {
        platform.Clock().Set(kStart);
        for (long i = 0; i < c.frames; ++i)
            platform.EndFrame(c.dt);
        // Within a microsecond: cutting every step to whole clock ticks would lose far more.
        const auto error = platform.Get().clock.Now() - kStart - c.elapsed;
        EXPECT_LT(std::chrono::abs(error), 1us) << c.dt << " x " << c.frames;
    }
}

TEST(HeadlessPlatformClock, StartsAtTheRealTimeOfLaunch) {
    testing::TempFolder folder;
    MemoryObjectStore objects(1);
    const auto before = std::chrono::system_clock::now();
    HeadlessPlatform platform(folder.Path(), PreferencesKind::Memory, objects);
    const auto after = std::chrono::system_clock::now();

    // Without a start in the options the clock takes the system's time, which must lie between the
    // readings before and after construction.
    EXPECT_GE(platform.Clock().Now(), before);
    EXPECT_LE(platform.Clock().Now(), after);
}

TEST_F(HeadlessPlatformTest, EndFrameFinishesTheFramesWork) {
    auto card = platform.Get().ads.CreateInterstitial("card-unit");
    card->LoadAd({});
    auto save = objects.Save(std::make_shared<CloudObject>("Time"));
    platform.Get().screenCapture.CaptureScreenshot("image.png");
    platform.Get().display.SetResolution(648, 1152);
    EXPECT_EQ(platform.Get().display.RenderWidth(), 1080);

    // One frame's end is enough for the screenshot, the new resolution and the save, but not for
    // the ad.
    platform.EndFrame(1.0 / 60.0);

    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "image.png"));
    EXPECT_EQ(platform.Get().display.RenderWidth(), 648);
    EXPECT_EQ(platform.Get().display.RenderHeight(), 1152);
    EXPECT_TRUE(save->done);
    EXPECT_FALSE(card->IsLoaded());

    // Counting starts at 1 because one frame has already ended above, which makes thirty in all.
    for (int frame = 1; frame < 30; ++frame)
        platform.EndFrame(1.0 / 60.0);
    EXPECT_TRUE(card->IsLoaded()) << "half a second of frames";
}

TEST(HeadlessPlatformPreferences, AFileStoreSurvivesTheRunAndAMemoryStoreLeavesNothing) {
    testing::TempFolder folder;
    MemoryObjectStore objects(1);
    {
        // The inner scope destroys the first platform before the second opens the same folder, so
        // the value can only come from the file.
        HeadlessPlatform first(folder.Path(), PreferencesKind::File, objects, FixedStart());
        first.Preferences().SetInt("WinSum_Easy", 4);
        first.Preferences().Save();
    }
    HeadlessPlatform second(folder.Path(), PreferencesKind::File, objects, FixedStart());
    EXPECT_EQ(second.Preferences().GetInt("WinSum_Easy", 0), 4);

    testing::TempFolder empty;
    {
        HeadlessPlatform memory(empty.Path(), PreferencesKind::Memory, objects, FixedStart());
        memory.Preferences().SetInt("WinSum_Easy", 4);
        memory.Preferences().Save();
    }
    EXPECT_TRUE(std::filesystem::is_empty(empty.Path()));
}

}  // namespace
}  // namespace voxtrench
