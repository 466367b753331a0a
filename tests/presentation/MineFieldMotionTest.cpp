/*
 * Slides, turns and spins the mine-field cubes of a full stage and compares where they end up with
 * worked-out positions and angles. A movement is started through the mineFields facade,
 * StartTweens plays a frame of no length so that the tween clock begins at zero, and Run then
 * passes game time in frames of 1/64 s before node transforms are read. Turning directions are
 * measured from cell positions instead of fixed axes, so expectations follow the cubes' default
 * tilt. Durations sit in the AnimationConfig singleton and must be set before the movement that
 * uses them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Math.hpp"
#include "presentation/MineFieldsAutomaticallyRotator.hpp"
#include "presentation/MineFieldsInitializer.hpp"
#include "presentation/StageFixture.hpp"

namespace voxtrench::testing {
namespace {

class MineFieldMotionTest : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        mineFields->InitializeMinesField();
    }

    // The world direction in which a cell index of the current cube grows.
    glm::vec3 CellStep(GameLevel level, const glm::ivec3& step) const {
        // Index 1 leaves room on both sides: a step of -1, 0 or 1 stays within 0 to 2, so {0, 0,
        // -1} compares cell (1, 1, 0) with (1, 1, 1).
        const glm::ivec3 from(1, 1, 1);
        const glm::ivec3 to = from + step;
        return glm::normalize(Cell(level, to.x, to.y, to.z).WorldPosition() -
                              Cell(level, from.x, from.y, from.z).WorldPosition());
    }
    // The turning axis: from cell y = 2 towards y = 1.
    glm::vec3 Axis() const { return -CellStep(GameLevel::NORMAL, {0, 1, 0}); }

    // Turns the current cube as a ROTATE press does, clearing the flag when the turn ends.
    int calls = 0;
    // Plays a whole turn, so a caller sees only the state after it. CurrentMineFieldManager is
    // told separately from the tween, and the cursor test reads the angle from there.
    void QuarterTurn(Rotate90Direction direction) {
        AnimatingStateManager::Instance()->FieldRotateAnimating = true;
        CurrentMineFieldManager::Instance()->Rotate(direction);
        mineFields->RotateMineFields90(direction, [this] {
            ++calls;
            AnimatingStateManager::Instance()->FieldRotateAnimating = false;
        });
        StartTweens();
        Run(AnimationConfig::Instance()->FieldRotate90Duration);
    }
};

TEST_F(MineFieldMotionTest, CubesStandOneAndAHalfScreensApartInLevelOrder) {
    // Each place is the level's index times 1.5 screen widths of 1080, so Hard stands at 2 * 1620
    // = 3240. The index cast relies on GameLevel counting from 0.
    const float x[] = {0.0f, 1620.0f, 3240.0f, 4860.0f};
    for (const GameLevel level : kLevels) {
        EXPECT_EQ(Cube(level).localPosition, glm::vec3(x[static_cast<int>(level)], 0.0f, -300.0f));
    }
    EXPECT_EQ(Named("GameUI_Easy").localPosition, glm::vec3(0.0f, 0.0f, -300.0f));
}

struct SlideCase {
    const char* name;
    std::vector<LevelSelectDirection> slides;
    // Expected net travel in screens: each FOLLOWING counts -1 and each PREVIOUS +1, since the row
    // moves left to show a later level.
    float screens;
};

class LevelSlideTest : public MineFieldMotionTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(LevelSlideTest, EachSlideMovesTheCubesOneAndAHalfAndTheBackgroundsOneScreen) {
    // Half a second is exactly 32 frames of 1/64 s, so a slide is over when Run returns and the
    // next one starts from rest.
    AnimationConfig::Instance()->SwitchLevelAnimationDuration = 0.5f;
    for (const LevelSelectDirection direction : GetParam().slides) {
        const bool following = direction == LevelSelectDirection::FOLLOWING;
        following ? mineFields->MoveFollowing() : mineFields->MovePrevious();
        following ? backgrounds->MoveFollowing() : backgrounds->MovePrevious();
        StartTweens();
        Run(0.5);
    }
    // Three following slides give -3 * 1.5 * 1080 = -4860, which cancels Expert's place at 4860.
    // The backgrounds travel only -3240, because they stand one screen apart.
    EXPECT_FLOAT_EQ(Named("AllMineFields").localPosition.x, 1.5f * 1080.0f * GetParam().screens);
    EXPECT_FLOAT_EQ(Named("AllBackgroundImages").localPosition.x, 1080.0f * GetParam().screens);
    const auto& flags = *AnimatingStateManager::Instance();
    EXPECT_FALSE(flags.ChangeLevelAnimating || flags.EnterStageAnimating) << "the director owns the flags";
}

INSTANTIATE_TEST_SUITE_P(
    Slides, LevelSlideTest,
    ::testing::Values(
        SlideCase{"Following", {LevelSelectDirection::FOLLOWING}, -1.0f},
        SlideCase{"FollowingThenPrevious", {LevelSelectDirection::FOLLOWING, LevelSelectDirection::PREVIOUS}, 0.0f},
        SlideCase{"TwoFollowing", {LevelSelectDirection::FOLLOWING, LevelSelectDirection::FOLLOWING}, -2.0f},
        SlideCase{"ThreeFollowingReachExpert",
                  {LevelSelectDirection::FOLLOWING, LevelSelectDirection::FOLLOWING, LevelSelectDirection::FOLLOWING},
                  -3.0f}),
    [](const auto& info) { return info.param.name; });

TEST_F(MineFieldMotionTest, ASlideTakesTheConfiguredTimeAndBringsTheNextCubeToTheFirstCubesPlace) {
    AnimationConfig::Instance()->SwitchLevelAnimationDuration = 0.5f;
    const float easyX = Cube(GameLevel::EASY).WorldPosition().x;
    mineFields->MoveFollowing();
    StartTweens();
    // 0.4 s rounds up to 26 frames, or 0.40625 s, still short of the 0.5 s slide. The 7 frames of
    // the second Run bring the total to 0.515625 s, past its end.
    Run(0.4);
    const float moving = Named("AllMineFields").localPosition.x;
    EXPECT_LT(moving, 0.0f);
    EXPECT_GT(moving, -1620.0f) << "still on its way before the duration is over";
    Run(0.1);
    EXPECT_FLOAT_EQ(Cube(GameLevel::NORMAL).WorldPosition().x, easyX);
    EXPECT_FLOAT_EQ(Named("AllMineFields").localPosition.y, 0.0f);
}

TEST_F(MineFieldMotionTest, CursorButtonsFollowTheCellAxesAfterEveryQuarterTurn) {
    // Where UP_X and UP_Z step, by quarter-turn count, as the director maps the buttons.
    const glm::ivec3 upX[] = {{1, 0, 0}, {0, 0, -1}, {-1, 0, 0}, {0, 0, 1}};
    const glm::ivec3 upZ[] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}};
    for (const Rotate90Direction direction : {Rotate90Direction::CLOCKWISE, Rotate90Direction::ANTI_CLOCKWISE}) {
        SetLevel(GameLevel::NORMAL);
        mineFields->StopAndReset();
        // Measured before the first turn: the two buttons must keep pointing in these world
        // directions however far the cube has turned.
        const glm::vec3 right = CellStep(GameLevel::NORMAL, upX[0]);
        const glm::vec3 deep = CellStep(GameLevel::NORMAL, upZ[0]);
        for (int turn = 1; turn <= 4; ++turn) {
            QuarterTurn(direction);
            // The enum value is the index into both tables, so it must lie within 0 to 3. At 1,
            // UP_X steps by {0, 0, -1}, and that cell step must now point where {1, 0, 0} pointed
            // at the start.
            const auto angle = static_cast<int>(CurrentMineFieldManager::Instance()->mineFieldCurrentRotateAngle);
            SCOPED_TRACE(::testing::Message() << "direction " << static_cast<int>(direction) << ", angle " << angle);
            EXPECT_LT(glm::distance(CellStep(GameLevel::NORMAL, upX[angle]), right), 1e-3f);
            EXPECT_LT(glm::distance(CellStep(GameLevel::NORMAL, upZ[angle]), deep), 1e-3f);
        }
        EXPECT_LT(engine::AngleBetween(Cube(GameLevel::NORMAL).WorldRotation(), DefaultRotation()), 0.05f)
            << "four quarter turns come back";
    }
}

TEST_F(MineFieldMotionTest, AQuarterTurnIsLinearHoldsItsFlagAndCallsBackOnce) {
    AnimationConfig::Instance()->FieldRotate90Duration = 0.25f;
    SetLevel(GameLevel::HARD);
    const glm::quat before = Cube(GameLevel::HARD).WorldRotation();
    // Written out instead of calling QuarterTurn, which runs to the end, because the half-way
    // state is checked here too.
    AnimatingStateManager::Instance()->FieldRotateAnimating = true;
    mineFields->RotateMineFields90(Rotate90Direction::CLOCKWISE, [this] {
        ++calls;
        AnimatingStateManager::Instance()->FieldRotateAnimating = false;
    });
    StartTweens();
    // These are 8 of the turn's 16 frames, so a linear turn has covered 90 * 0.125 / 0.25 = 45
    // degrees.
    Run(0.125);
    EXPECT_NEAR(engine::AngleBetween(Cube(GameLevel::HARD).WorldRotation(), before), 45.0f, 0.05f);
    EXPECT_TRUE(AnimatingStateManager::Instance()->FieldRotateAnimating);
    EXPECT_EQ(calls, 0);
    Run(0.125);
    EXPECT_FALSE(AnimatingStateManager::Instance()->FieldRotateAnimating);
    EXPECT_EQ(calls, 1);
    // Multiplying from the left turns about a world axis, and clockwise is the negative sense.
    // Axis is read from the Normal cube, which has not moved and shares the same default rotation.
    const glm::quat expected = engine::AngleAxis(-90.0f, Axis()) * before;
    EXPECT_LT(engine::AngleBetween(Cube(GameLevel::HARD).WorldRotation(), expected), 0.05f);
    Run(1.0);
    EXPECT_EQ(calls, 1);
    for (const GameLevel other : {GameLevel::EASY, GameLevel::NORMAL, GameLevel::EXPERT}) {
        EXPECT_LT(engine::AngleBetween(Cube(other).WorldRotation(), DefaultRotation()), 0.01f);
    }
}

TEST_F(MineFieldMotionTest, ClockwiseThenAntiClockwiseReturns) {
    SetLevel(GameLevel::EXPERT);
    QuarterTurn(Rotate90Direction::CLOCKWISE);
    EXPECT_GT(engine::AngleBetween(Cube(GameLevel::EXPERT).WorldRotation(), DefaultRotation()), 89.0f);
    QuarterTurn(Rotate90Direction::ANTI_CLOCKWISE);
    EXPECT_LT(engine::AngleBetween(Cube(GameLevel::EXPERT).WorldRotation(), DefaultRotation()), 0.05f);
    EXPECT_EQ(calls, 2);
}

struct SpinCase {
    const char* name;
    GameLevel level;
    double seconds;
    // Seconds divided by the level's quarter time, times 90, less whole turns: Easy at 9 s is one
    // turn of 8 s plus 1 s, and 1 / 2 * 90 = 45.
    float degrees;
};

class SpinTest : public MineFieldMotionTest, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(SpinTest, EveryCubeSpinsAntiClockwiseAtItsLevelsSpeedWithoutEnd) {
    const SpinCase& c = GetParam();
    mineFields->RotateMineFieldsAutomatically();
    StartTweens();
    Run(c.seconds);
    // Axis can be read after the spin, because turning about the cells' y direction leaves that
    // direction unchanged. Anti-clockwise is the positive sense.
    const glm::quat expected = engine::AngleAxis(c.degrees, Axis()) * DefaultRotation();
    EXPECT_LT(engine::AngleBetween(Cube(c.level).WorldRotation(), expected), 0.5f);
}

// Quarter turns take 2, 3, 3 and 4 seconds by default; whole turns restart the loop.
INSTANTIATE_TEST_SUITE_P(Speeds, SpinTest,
                         ::testing::Values(SpinCase{"EasyHalfQuarter", GameLevel::EASY, 1.0, 45.0f},
                                           SpinCase{"EasyQuarter", GameLevel::EASY, 2.0, 90.0f},
                                           SpinCase{"EasySecondLoop", GameLevel::EASY, 9.0, 45.0f},
                                           SpinCase{"NormalThreeHalves", GameLevel::NORMAL, 4.5, 135.0f},
                                           SpinCase{"HardSecondLoop", GameLevel::HARD, 13.5, 45.0f},
                                           SpinCase{"ExpertQuarter", GameLevel::EXPERT, 4.0, 90.0f},
                                           SpinCase{"ExpertSecondLoop", GameLevel::EXPERT, 18.0, 45.0f}),
                         [](const auto& info) { return info.param.name; });

TEST_F(MineFieldMotionTest, StopAndResetInMidSpinPutsEveryCubeBackAtOnceAndForGood) {
    mineFields->RotateMineFieldsAutomatically();
    StartTweens();
    // With the default speeds this lies inside the first quarter turn of every level, so each cube
    // is well off its default rotation when the stop comes.
    Run(1.3);
    mineFields->StopAndReset();
    for (const GameLevel level : kLevels)
        EXPECT_EQ(Cube(level).localRotation, DefaultRotation());
    Run(1.0);
    for (const GameLevel level : kLevels)
        EXPECT_EQ(Cube(level).localRotation, DefaultRotation());
}

TEST_F(MineFieldMotionTest, ResetUsesTheConfiguredEulerAnglesZThenXThenY) {
    config->MinefieldDefaultRotation = {10.0f, 20.0f, 30.0f};
    mineFields->StopAndReset();
    // Built by hand instead of through DefaultRotation, so the order is checked independently: the
    // rightmost factor acts first, giving z = 30, then x = 10, then y = 20.
    const glm::quat expected = glm::angleAxis(glm::radians(20.0f), glm::vec3(0, 1, 0)) *
                               glm::angleAxis(glm::radians(10.0f), glm::vec3(1, 0, 0)) *
                               glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 0, 1));
    EXPECT_LT(engine::AngleBetween(Cube(GameLevel::EXPERT).localRotation, expected), 0.01f);
}

TEST_F(MineFieldMotionTest, AfterAGameTheSpinStartsFromWhereThePlayerLeftTheCube) {
    SetLevel(GameLevel::NORMAL);
    QuarterTurn(Rotate90Direction::CLOCKWISE);
    const glm::quat left = Cube(GameLevel::NORMAL).WorldRotation();
    // No StopAndReset comes before the spin, so the quarter turn must survive as its starting
    // angle. Then 1.5 s of Normal's 3 s quarter add 45 degrees.
    mineFields->RotateMineFieldsAutomatically();
    StartTweens();
    EXPECT_LT(engine::AngleBetween(Cube(GameLevel::NORMAL).WorldRotation(), left), 0.01f);
    Run(1.5);
    const glm::quat expected = engine::AngleAxis(45.0f, Axis()) * left;
    EXPECT_LT(engine::AngleBetween(Cube(GameLevel::NORMAL).WorldRotation(), expected), 0.5f);
}

TEST_F(MineFieldMotionTest, StoppingTwiceOrBeforeAnySpinDoesNothing) {
    mineFields->StopAndReset();
    mineFields->RotateMineFieldsAutomatically();
    mineFields->StopAndReset();
    mineFields->StopAndReset();
    Run(1.0);
    EXPECT_EQ(Cube(GameLevel::EASY).localRotation, DefaultRotation());
    EXPECT_TRUE(mineFields->mineFieldsAutomaticallyRotator->seq_easy->IsKilled());
}

}  // namespace
}  // namespace voxtrench::testing
