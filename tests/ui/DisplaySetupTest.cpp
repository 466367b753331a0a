/*
 * Checks how the game sets up its display and reports it back: the render size requested from a
 * screen size, the frame counter, the safe-area margins and a few labels. Most tests run on the
 * fixture's fully built main screen. They put a display of the wanted size or a clock value in
 * place, run the set-up or a frame, then read the result from the display, the singletons, the log
 * or the UI nodes. The formatting and inset tests call static functions directly and need no
 * scene.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/GameConfig.hpp"
#include "core/GameTimeManager.hpp"
#include "engine/ui/SafeArea.hpp"
#include "engine/ui/TextLabel.hpp"
#include "ui/DebugModeManager.hpp"
#include "ui/GameFps.hpp"
#include "ui/GameResolutionFacade.hpp"
#include "ui/LowResolutionCamera.hpp"
#include "ui/SafeAreaReporter.hpp"
#include "ui/ScreenSizeManager.hpp"
#include "ui/UISceneFixture.hpp"

namespace voxtrench::testing {
namespace {

// One screen size and the render size that should be requested for it, both in pixels. Two tests
// share it with different scaling rules.
struct ScreenCase {
    int width;
    int height;
    int renderWidth;
    int renderHeight;
};

class DisplaySetupTest : public UISceneFixture {
protected:
    // Assigning over the fixture's display keeps the same object, so the new size reaches the
    // set-up without rebuilding the scene. It also drops earlier requests, which lets a loop
    // expect exactly one request per pass.
    void Initialize(int width, int height) {
        display = HeadlessDisplay{width, height};
        gameResolutionFacade->InitializeResolution();
    }
};

// Both sides are scaled by 0.6 and end as whole pixels: 2532 * 0.6 is 1519.2, which gives 1519.
TEST_F(DisplaySetupTest, RendersAtSixtyPercentOfTheScreenAndRemembersTheFullSize) {
    const std::array cases{
        ScreenCase{1080, 1920, 648, 1152},
        ScreenCase{1170, 2532, 702, 1519},
        ScreenCase{720, 1280, 432, 768},
    };
    for (const ScreenCase& c : cases) {
        // Opened before the set-up runs, since the lines checked below are written during it.
        engine::LogCapture log;
        Initialize(c.width, c.height);
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_EQ(ScreenSizeManager::Instance()->OriginalScreenWidth, c.width);
        EXPECT_EQ(ScreenSizeManager::Instance()->OriginalScreenHeight, c.height);
        EXPECT_EQ(GameConfig::Instance()->Resolution_Width, c.renderWidth);
        EXPECT_EQ(GameConfig::Instance()->Resolution_Height, c.renderHeight);
        // An assertion rather than an expectation, because the next lines index the first request.
        ASSERT_EQ(display.ResolutionRequests().size(), 1u);
        EXPECT_EQ(display.ResolutionRequests()[0].width, c.renderWidth);
        EXPECT_EQ(display.ResolutionRequests()[0].height, c.renderHeight);
        const std::string resolution =
            "Resolution : " + std::to_string(c.renderWidth) + " x " + std::to_string(c.renderHeight);
        const std::string screen = "ScreenSize : " + std::to_string(c.width) + " x " + std::to_string(c.height);
        EXPECT_TRUE(log.Contains(resolution));
        EXPECT_TRUE(log.Contains(screen));
    }
}

// The full size must survive a frame drawn at the lowered one, or a later calculation would start
// from 648 instead of 1080.
TEST_F(DisplaySetupTest, TheLoweredResolutionDoesNotChangeTheRememberedScreen) {
    Initialize(1080, 1920);
    Frame();
    EXPECT_EQ(display.RenderWidth(), 648);
    EXPECT_EQ(ScreenSizeManager::Instance()->OriginalScreenWidth, 1080);
}

TEST_F(DisplaySetupTest, WithTheLogSwitchedOffTheSetUpWritesNothing) {
    DebugModeManager::Instance()->IsLogEnabled = false;
    engine::LogCapture log;
    Initialize(1080, 1920);
    EXPECT_FALSE(engine::Log::IsEnabled());
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(GameConfig::Instance()->Resolution_Width, 648) << "the set-up still happens";
}

// One bad side is enough to refuse the whole set-up. With 1080 x 0, testing the width alone would
// have stored 648; the width has to stay at 720, with no request made and a warning as the last
// line.
TEST_F(DisplaySetupTest, AScreenWithoutASizeKeepsTheResolutionAndSaysWhy) {
    for (auto [width, height] : {std::pair{0, 1920}, std::pair{1080, 0}, std::pair{-5, -5}}) {
        engine::LogCapture log;
        Initialize(width, height);
        EXPECT_TRUE(display.ResolutionRequests().empty());
        EXPECT_EQ(GameConfig::Instance()->Resolution_Width, 720);
        ASSERT_FALSE(log.Lines().empty());
        EXPECT_EQ(log.Lines().back().level, engine::LogLevel::Warning);
    }
}

// Above 1024 the height becomes 1024 and the width follows the aspect ratio: 1170 * 1024 / 2532 is
// about 473.2, giving 473. A height of exactly 1024 or less is requested unchanged, so a request
// is made either way.
TEST_F(DisplaySetupTest, LowResolutionCameraCapsTheHeightAtTenTwentyFour) {
    const std::array cases{
        ScreenCase{1080, 1920, 576, 1024},
        ScreenCase{720, 1000, 720, 1000},
        ScreenCase{768, 1024, 768, 1024},
        ScreenCase{1170, 2532, 473, 1024},
    };
    for (const ScreenCase& c : cases) {
        display = HeadlessDisplay{c.width, c.height};
        // The camera stands outside the scene here, so the test hands it the display and calls
        // Start itself, in that order.
        LowResolutionCamera camera;
        camera.display = &display;
        camera.Start();
        ASSERT_EQ(display.ResolutionRequests().size(), 1u);
        const auto& request = display.ResolutionRequests()[0];
        EXPECT_EQ(request.width, c.renderWidth) << c.width << "x" << c.height;
        EXPECT_EQ(request.height, c.renderHeight) << c.width << "x" << c.height;
        EXPECT_EQ(request.preferredRefreshRate, 15);
    }
}

TEST_F(DisplaySetupTest, FrameCounterIsShownOnlyWhenSwitchedOn) {
    EXPECT_FALSE(Shown("FpsText"));
    auto& debug = *DebugModeManager::Instance();
    debug.IsFpsShow = true;
    // The flag changes after the fixture has built the scene, so Start is called by hand to put it
    // into effect.
    debug.Start();
    EXPECT_TRUE(Shown("FpsText"));
}

// The limit counts digits on both sides of the point, so 1234.5678 keeps three decimals and
// 59.876543 keeps five. Trailing zeros and a bare point are dropped, as in "60".
TEST(GameFpsFormat, UpToSevenSignificantDigits) {
    const std::array<std::pair<float, const char*>, 5> cases{{
        {60.0f, "60"},
        {59.876543f, "59.87654"},
        {0.25f, "0.25"},
        {120.5f, "120.5"},
        {1234.5678f, "1234.568"},
    }};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(GameFps::Format(value), text);
}

class GameFpsTest : public DisplaySetupTest {
protected:
    void SetUp() override {
        // Must come before the base set-up, which already runs a frame. The clock reads the member
        // at each call, so a test moves real time by assigning to it.
        runtime.SetRealClock([this] { return now; });
        DisplaySetupTest::SetUp();
        auto& debug = *DebugModeManager::Instance();
        debug.IsFpsShow = true;
        debug.Start();
    }

    std::string Counter() const { return UINode("FpsText").GetComponent<engine::TextLabel>()->text; }

    double now = 0.0;
};

// The value is frames counted divided by real seconds passed, renewed once half a second is
// reached. The first window holds the starting frame plus 30 more, 31 / 0.5 = 62; the second holds
// 30, giving 60.
TEST_F(GameFpsTest, ShowsTheRateOfRealFramesTwiceASecond) {
    now = 0.0;
    Frame();  // the counter starts, and counts this frame too
    std::vector<std::string> shown;
    for (int frame = 1; frame <= 60; ++frame) {
        now = frame / 60.0;
        // Game time runs at a different pace; the counter must not care.
        Frame(0.5f);
        // Frame 29 falls at about 0.483 s, the last one before the first window closes.
        if (frame == 29) {
            EXPECT_EQ(Counter(), "") << "nothing before half a second";
        }
        if (frame == 30 || frame == 60) shown.push_back(Counter());
    }
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], "62") << "31 frames in the first half second, the starting one included";
    EXPECT_EQ(shown[1], "60");
}

// The first window is measured from clock zero, so a single frame at 4 s gives 1 / 4 = 0.25.
// Counting then restarts at 4 s, and 30 frames in the next half second give 60.
TEST_F(GameFpsTest, ASlowStartUpMakesTheFirstValueOneOverItsSeconds) {
    now = 4.0;
    Frame();
    EXPECT_EQ(Counter(), "0.25");
    for (int frame = 1; frame <= 30; ++frame) {
        now = 4.0 + frame / 60.0;
        Frame();
    }
    EXPECT_EQ(Counter(), "60");
}

// The safe area is in screen pixels with y measured from the bottom; the expected insets are in
// canvas units.
struct InsetCase {
    const char* what;
    SafeAreaRect safeArea;
    int screenWidth;
    int screenHeight;
    engine::ScreenInsets insets;
};

// Margins in pixels are multiplied by canvas width over screen width. For the notch, the top is
// 2532 - 102 - 2289 = 141 and the bottom 102, both times 1080 / 1170; on the 720 wide screen 40
// pixels become 60. An area reaching past the screen gives zero rather than negative margins, and
// a screen of zero width must not lead to a division by zero.
TEST(SafeAreaInsets, MarginsOfTheSafeAreaInCanvasUnits) {
    constexpr float kPhone = 1080.0f / 1170.0f;
    const std::array cases{
        InsetCase{"whole screen", {0, 0, 1080, 1920}, 1080, 1920, {0, 0, 0, 0}},
        InsetCase{"notch and home bar", {0, 102, 1170, 2289}, 1170, 2532, {0, 0, 141 * kPhone, 102 * kPhone}},
        InsetCase{"sides on a small screen", {40, 0, 640, 1280}, 720, 1280, {60, 60, 0, 0}},
        InsetCase{"past the screen", {-10, -10, 1100, 1940}, 1080, 1920, {0, 0, 0, 0}},
        InsetCase{"no screen", {0, 0, 0, 0}, 0, 0, {0, 0, 0, 0}},
    };
    for (const InsetCase& c : cases) {
        const engine::ScreenInsets insets =
            SafeAreaReporter::Insets(c.safeArea, c.screenWidth, c.screenHeight, 1080.0f);
        EXPECT_NEAR(insets.left, c.insets.left, 1e-3f) << c.what;
        EXPECT_NEAR(insets.right, c.insets.right, 1e-3f) << c.what;
        EXPECT_NEAR(insets.top, c.insets.top, 1e-3f) << c.what;
        EXPECT_NEAR(insets.bottom, c.insets.bottom, 1e-3f) << c.what;
    }
}

TEST_F(DisplaySetupTest, PanelsSitInsideTheSafeAreaAndSpanTheScreenWithoutOne) {
    ShowScreen(GameScene::PLAYING_GAME);
    Frame();
    const engine::Rect whole = UINode("SafeArea").GetComponent<engine::RectLayout>()->WorldRect();
    EXPECT_EQ(whole.y, 0.0f);
    EXPECT_EQ(whole.height, 1920.0f);
    EXPECT_EQ(whole.width, 1080.0f);

    // The screen is as wide as the canvas, so pixels and canvas units agree: the area ends at 60 +
    // 1780 = 1840, 80 below the top edge. The frame that follows lets the layout take up the
    // change.
    display.SetSafeArea({0.0f, 60.0f, 1080.0f, 1780.0f});
    Frame();
    const engine::Rect safe = UINode("SafeArea").GetComponent<engine::RectLayout>()->WorldRect();
    EXPECT_FLOAT_EQ(safe.y, 60.0f);
    EXPECT_FLOAT_EQ(safe.y + safe.height, 1840.0f);
    const engine::Rect top = UINode("PlaySceneUI_Up").GetComponent<engine::RectLayout>()->WorldRect();
    EXPECT_FLOAT_EQ(top.y + top.height, 1840.0f) << "the play screen's top clears the notch";
}

// The number comes from the system info the fixture supplies.
TEST_F(DisplaySetupTest, VersionLabelReadsVerAndTheApplicationsVersion) {
    EXPECT_EQ(UINode("VersionText").GetComponent<engine::TextLabel>()->text, "Ver.1.4.2");
}

TEST_F(DisplaySetupTest, PlayScreenShowsTheRunningTime) {
    ShowScreen(GameScene::PLAYING_GAME);
    GameTimeManager::Instance()->passedTime = 65.25f;
    // A frame of zero length refreshes the label without adding to the time: 65.25 s reads as 1
    // minute, 5 seconds and 250 milliseconds.
    Frame(0.0f);
    EXPECT_EQ(UINode("TimeText").GetComponent<engine::TextLabel>()->text, "01:05:250");
}

}  // namespace
}  // namespace voxtrench::testing
