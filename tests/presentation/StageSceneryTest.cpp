/*
 * Checks the scenery around the cubes: the background row, the shutter, the wandering spot light
 * and an icon that keeps its orientation on a turning cube. Layout is tested by handing the
 * initializer a display of another size, while the moving parts are run frame by frame and read
 * back from their named nodes. The shutter tests depend on call order, since a close remembers the
 * height it started from and an open returns there. The light's state is set directly on its
 * mover, so that the result of a single frame can be predicted.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Log.hpp"
#include "engine/Math.hpp"
#include "engine/render/Renderers.hpp"
#include "presentation/BackgroundImagesInitializer.hpp"
#include "presentation/RotationFixer.hpp"
#include "presentation/ShutterMover.hpp"
#include "presentation/SpotLightRandomMover.hpp"
#include "presentation/StageFixture.hpp"

namespace voxtrench::testing {
namespace {

using BackgroundImages::BackgroundImagesInitializer;
using SpotLight::SpotLightRandomMover;

struct ScreenCase {
    const char* name;
    int width;
    int height;
    glm::vec3 backgroundScale;
    // The width is one and a half times the background's, 108 to 162 and 72 to 108, while the last
    // component is 128 for all three sizes.
    glm::vec3 shutterScale;
    // Distance between neighbouring backgrounds, taken from the uncut width: at 1085 Normal stands
    // at 1085, Hard at 2170 and Expert at 3255, although the scale is cut to 108.
    float normalX;
};

class BackgroundLayoutTest : public StageFixture, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(BackgroundLayoutTest, BackgroundsFillOneScreenEachInARowAndTheShutterIsSized) {
    const ScreenCase& c = GetParam();
    HeadlessDisplay screen(c.width, c.height);
    backgrounds->backgroundImagesInitializer->display = &screen;
    const glm::vec3 easyPlace = Named("BackgroundImage_Easy").localPosition;
    engine::LogCapture log;
    backgrounds->InitializeBackgroundImages();
    EXPECT_TRUE(log.Contains("Screen Width : " + std::to_string(c.width) + "*" + std::to_string(c.height)));
    for (const char* name :
         {"BackgroundImage_Easy", "BackgroundImage_Normal", "BackgroundImage_Hard", "BackgroundImage_Expert"}) {
        EXPECT_EQ(Named(name).localScale, c.backgroundScale) << name;
    }
    EXPECT_EQ(Named("Shutter").localScale, c.shutterScale);
    EXPECT_EQ(Named("BackgroundImage_Easy").localPosition, easyPlace);
    EXPECT_EQ(Named("BackgroundImage_Normal").localPosition, glm::vec3(c.normalX, 0.0f, 0.0f));
    EXPECT_EQ(Named("BackgroundImage_Hard").localPosition, glm::vec3(2.0f * c.normalX, 0.0f, 0.0f));
    EXPECT_EQ(Named("BackgroundImage_Expert").localPosition, glm::vec3(3.0f * c.normalX, 0.0f, 0.0f));
}

// A width that is no multiple of ten is cut in the scale, not in the places.
INSTANTIATE_TEST_SUITE_P(Screens, BackgroundLayoutTest,
                         ::testing::Values(ScreenCase{"FullHd", 1080, 1920, {108, 1, 192}, {162, 1, 128}, 1080.0f},
                                           ScreenCase{"Odd", 1085, 1925, {108, 1, 192}, {162, 1, 128}, 1085.0f},
                                           ScreenCase{"Hd", 720, 1280, {72, 1, 128}, {108, 1, 128}, 720.0f}),
                         [](const auto& info) { return info.param.name; });

class ShutterTest : public StageFixture {
protected:
    engine::Node& Shutter() const { return Named("Shutter"); }
};

TEST_F(ShutterTest, CloseDropsTheShutterLinearlyAndOpenLiftsItBackToWhereItBegan) {
    Shutter().localPosition = {0.0f, 1280.0f, -800.0f};
    engine::LogCapture log;
    shutter->CloseShutter();
    EXPECT_TRUE(log.Contains("originY : 1280"));
    StartTweens();
    // 0.15 s rounds up to 10 frames, or 0.15625 s, hence that figure in the expected height: 1280
    // * (1 - 0.15625 / 0.3) is about 613.3. The "wa : " line may appear only once the shutter is
    // down.
    Run(0.15);
    EXPECT_NEAR(Shutter().localPosition.y, 1280.0f * (1.0f - 0.15625f / 0.3f), 0.5f);
    EXPECT_FALSE(Mentions(log, engine::LogLevel::Info, "wa : "));
    Run(0.15);
    EXPECT_EQ(Shutter().localPosition, glm::vec3(0.0f, 0.0f, -800.0f));
    EXPECT_TRUE(log.Contains("wa : (0.0, 0.0, -800.0)"));

    shutter->OpenShutter();
    StartTweens();
    Run(0.3);
    EXPECT_EQ(Shutter().localPosition.y, 1280.0f);
}

TEST_F(ShutterTest, ASecondCloseWithoutAnOpenRemembersTheClosedPlace) {
    Shutter().localPosition.y = 1280.0f;
    shutter->CloseShutter();
    StartTweens();
    Run(0.3);
    // The shutter is already down at 0, so this close replaces the remembered 1280 with 0, and the
    // later open has no height to lift it to.
    shutter->CloseShutter();
    EXPECT_EQ(shutter->shutterMover->originY, 0.0f);
    StartTweens();
    Run(0.3);
    shutter->OpenShutter();
    StartTweens();
    Run(0.3);
    EXPECT_EQ(Shutter().localPosition.y, 0.0f) << "so the director refuses such presses";
}

TEST_F(ShutterTest, TheLaunchClosesAndOpensTheShutterHoldingEnterStageAnimatingThenParksIt) {
    AnimationConfig::Instance()->ShutterMoveDuration = 0.5f;
    const auto& flags = *AnimatingStateManager::Instance();
    shutter->InitializeShutterImage();
    EXPECT_TRUE(flags.EnterStageAnimating);
    EXPECT_EQ(Shutter().localPosition, glm::vec3(0.0f, 960.0f, 100.0f));
    StartTweens();
    Run(0.5);
    EXPECT_EQ(Shutter().localPosition.y, 0.0f);
    EXPECT_TRUE(flags.EnterStageAnimating);
    // 29 more frames make 61, or 0.953125 s, short of the end of the second 0.5 s leg. The next 7
    // reach 1.0625 s, when the flag must be down and the shutter parked.
    Run(0.45);
    EXPECT_TRUE(flags.EnterStageAnimating);
    Run(0.1);
    EXPECT_FALSE(flags.EnterStageAnimating);
    EXPECT_EQ(Shutter().localPosition, glm::vec3(0.0f, 1280.0f, config->ShutterPositionZ));
}

class SpotLightTest : public StageFixture {
protected:
    engine::Node& Light() const { return Named("Spot Light"); }
    SpotLightRandomMover& Mover() const { return *Light().GetComponent<SpotLightRandomMover>(); }
    // Tilt and turn in degrees, each in (-180, 180].
    glm::vec2 Angles() const {
        const glm::vec3 euler = engine::EulerFromQuat(Light().WorldRotation());
        // Folds the upper half of the circle to negative values, so 334.6 becomes -25.4 and can be
        // compared with bounds on both sides of zero.
        auto signedAngle = [](float a) { return a > 180.0f ? a - 360.0f : a; };
        return {signedAngle(euler.x), signedAngle(euler.y)};
    }
};

TEST_F(SpotLightTest, StartsWithinItsBoundsAndAsksForFivePixelLights) {
    EXPECT_EQ(display.PixelLightCount(), 5);
    const glm::vec2 angles = Angles();
    EXPECT_GE(angles.x, config->SpotLightMinX - 0.5f);
    EXPECT_LE(angles.x, config->SpotLightMaxX + 0.5f);
    EXPECT_GE(angles.y, config->SpotLightMinY - 0.5f);
    EXPECT_LE(angles.y, config->SpotLightMaxY + 0.5f);
    for (const float speed : {Mover().speedX, Mover().speedY}) {
        EXPECT_GE(std::abs(speed), config->SpotLightSpeedMin);
        EXPECT_LE(std::abs(speed), config->SpotLightSpeedMax);
    }
}

struct BounceCase {
    const char* name;
    // x is the tilt, raised by DOWN and lowered by UP; y is the turn, raised by RIGHT and lowered
    // by LEFT.
    glm::vec2 angles;
    SpotLightLRDirection lr;
    SpotLightUDDirection ud;
    glm::vec2 expected;
    SpotLightLRDirection lrAfter;
    SpotLightUDDirection udAfter;
};

class SpotLightBounceTest : public SpotLightTest, public ::testing::WithParamInterface<BounceCase> {};

TEST_P(SpotLightBounceTest, StepsByItsSpeedsAndTurnsBackOnceABoundIsPassed) {
    const BounceCase& c = GetParam();
    Light().SetWorldRotation(engine::QuatFromEuler({c.angles.x, c.angles.y, 0.0f}));
    Mover().lrDirection = c.lr;
    Mover().udDirection = c.ud;
    // A speed is the step in degrees for one frame, not per second: 0.5 takes 24.9 to 25.4 in 1/64
    // s. The step past a bound is kept, not clamped; just the direction turns, so the light comes
    // back from the next frame on.
    Mover().speedX = 0.5f;
    Mover().speedY = 0.5f;
    runtime.Frame(kFrame);
    EXPECT_NEAR(Angles().x, c.expected.x, 1e-3f);
    EXPECT_NEAR(Angles().y, c.expected.y, 1e-3f);
    EXPECT_EQ(Mover().lrDirection, c.lrAfter);
    EXPECT_EQ(Mover().udDirection, c.udAfter);
}

using LR = SpotLightLRDirection;
using UD = SpotLightUDDirection;
INSTANTIATE_TEST_SUITE_P(
    Bounds, SpotLightBounceTest,
    ::testing::Values(
        BounceCase{"RightPastTheBound", {0.0f, 24.9f}, LR::RIGHT, UD::DOWN, {0.5f, 25.4f}, LR::LEFT, UD::DOWN},
        BounceCase{"LeftPastTheBound", {0.0f, -24.9f}, LR::LEFT, UD::DOWN, {0.5f, -25.4f}, LR::RIGHT, UD::DOWN},
        BounceCase{"DownPastTheBound", {34.9f, 0.0f}, LR::RIGHT, UD::DOWN, {35.4f, 0.5f}, LR::RIGHT, UD::UP},
        BounceCase{"UpPastTheBound", {-34.9f, 0.0f}, LR::LEFT, UD::UP, {-35.4f, -0.5f}, LR::LEFT, UD::DOWN},
        BounceCase{"InsideKeepsGoing", {10.0f, -10.0f}, LR::LEFT, UD::UP, {9.5f, -10.5f}, LR::LEFT, UD::UP},
        BounceCase{"AcrossZero", {0.2f, 0.2f}, LR::LEFT, UD::UP, {-0.3f, -0.3f}, LR::LEFT, UD::UP}),
    [](const auto& info) { return info.param.name; });

TEST_F(SpotLightTest, WandersWithinItsBoundsForAsLongAsItRuns) {
    for (int frame = 0; frame < 5000; ++frame) {
        runtime.Frame(kFrame);
        const glm::vec2 angles = Angles();
        // A bound may be passed by one step before the light turns, hence the extra
        // SpotLightSpeedMax. ASSERT ends the test at the first bad frame of the 5000, which span
        // about 78 s of game time.
        ASSERT_GE(angles.x, config->SpotLightMinX - config->SpotLightSpeedMax - 1e-3f) << frame;
        ASSERT_LE(angles.x, config->SpotLightMaxX + config->SpotLightSpeedMax + 1e-3f) << frame;
        ASSERT_GE(angles.y, config->SpotLightMinY - config->SpotLightSpeedMax - 1e-3f) << frame;
        ASSERT_LE(angles.y, config->SpotLightMaxY + config->SpotLightSpeedMax + 1e-3f) << frame;
    }
}

TEST_F(StageFixture, AFixedIconKeepsItsOrientationWhileItsCubeTurns) {
    SetLevel(GameLevel::NORMAL);
    engine::Node& flag = Part(GameLevel::NORMAL, 2, 0, 1, "Flag");
    flag.SetActive(true);
    // The icon takes the orientation of RotationOrigin during a frame, so one has to run after it
    // is made active.
    runtime.Frame(kFrame);
    const glm::quat held = Named("RotationOrigin").WorldRotation();
    ASSERT_LT(engine::AngleBetween(flag.WorldRotation(), held), 0.01f);
    mineFields->RotateMineFields90(Rotate90Direction::CLOCKWISE, [] {});
    for (int frame = 0; frame < 30; ++frame) {
        // Compared after every frame: correcting the icon before the cube's tween step would leave
        // it off by that frame's turn.
        runtime.Frame(kFrame);
        EXPECT_LT(engine::AngleBetween(flag.WorldRotation(), held), 0.01f) << frame;
    }
    // Without this check the loop would also pass for a cube that never moved.
    EXPECT_GT(engine::AngleBetween(Cube(GameLevel::NORMAL).WorldRotation(), DefaultRotation()), 89.0f);
}

}  // namespace
}  // namespace voxtrench::testing
