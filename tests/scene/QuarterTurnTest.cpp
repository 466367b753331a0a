/*
 * Checks that the cursor buttons keep matching the cube as it is turned in quarter steps, and that
 * presses made during a turn have no effect. The shared fixture measures a button by comparing the
 * cursor before and after the press, and a table gives the expected steps for each angle. Turns
 * take time, so a test has to wait after each one before it presses again.
 */
#include <string>
#include <vector>

#include "support/PlaySession.hpp"

namespace voxtrench::testing {
namespace {

// The order is tied to TurnCase::steps, which is read with the same index. Opposite directions
// stand next to each other.
constexpr GameUIButton kCursorButtons[] = {GameUIButton::UP_X,   GameUIButton::DOWN_X, GameUIButton::UP_Z,
                                           GameUIButton::DOWN_Z, GameUIButton::UP_Y,   GameUIButton::DOWN_Y};

struct TurnCase {
    const char* name;
    // Pressed in this order on a cube that has just been entered, and empty for the unturned case.
    std::vector<GameUIButton> turns;
    MineFieldCurrentRotateAngle angle;
    // The cursor's step along x, y and z for each button of kCursorButtons.
    Cell steps[6];
};

class TurnSession : public PlaySession {
protected:
    MineFieldCurrentRotateAngle Angle() const {
        return CurrentMineFieldManager::Instance()->mineFieldCurrentRotateAngle;
    }
    // The step on a cube of edge 3, where one step either way is told apart by its remainder.
    Cell StepOf(GameUIButton button) {
        const Cell before = Cursor();
        // EXPECT and not ASSERT, because a fatal assertion can only stand in a function that
        // returns void.
        EXPECT_TRUE(Press(button));
        const Cell after = Cursor();
        Cell step{};
        for (int axis = 0; axis < 3; ++axis) {
            // The cursor wraps, and the C++ remainder keeps the sign, so 3 is added before the
            // second remainder. From 2 to 0 the difference is -2, which gives 1, a step up. From 0
            // to 2 it is 2, which is then read as -1, a step down.
            const int forward = ((after[axis] - before[axis]) % 3 + 3) % 3;
            step[axis] = forward == 2 ? -1 : forward;
        }
        return step;
    }
};

class QuarterTurnTest : public TurnSession, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(QuarterTurnTest, TheCursorButtonsFollowTheTurnedCube) {
    // StepOf needs the edge of 3 found at this level. On an edge of 2, a step up and a step down
    // would end on the same cell.
    EnterStage(GameLevel::NORMAL);
    for (const GameUIButton turn : GetParam().turns) {
        ASSERT_TRUE(Press(turn));
        // Outlasts the turn, as the next press would otherwise be ignored.
        Wait(0.35);
    }
    ASSERT_EQ(Angle(), GetParam().angle);
    // The cursor is not put back between buttons. Each step is measured from where the last one
    // ended, so the starting cell does not matter.
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(StepOf(kCursorButtons[i]), GetParam().steps[i]);
    }
}

constexpr Cell kPlusX{1, 0, 0}, kMinusX{-1, 0, 0}, kPlusY{0, 1, 0}, kMinusY{0, -1, 0}, kPlusZ{0, 0, 1},
    kMinusZ{0, 0, -1};

// The vertical buttons are the same in every row, while x and z trade places at odd quarters. The
// half turn is the quarter applied twice: UP_X becomes z down, and z down becomes x down. Turning
// back once has the opposite signs to turning forward once.
INSTANTIATE_TEST_SUITE_P(Turns, QuarterTurnTest,
                         ::testing::Values(TurnCase{"Unturned",
                                                    {},
                                                    MineFieldCurrentRotateAngle::_0,
                                                    {kPlusX, kMinusX, kPlusZ, kMinusZ, kPlusY, kMinusY}},
                                           TurnCase{"Quarter",
                                                    {GameUIButton::ROTATE},
                                                    MineFieldCurrentRotateAngle::_90,
                                                    {kMinusZ, kPlusZ, kPlusX, kMinusX, kPlusY, kMinusY}},
                                           TurnCase{"Half",
                                                    {GameUIButton::ROTATE, GameUIButton::ROTATE},
                                                    MineFieldCurrentRotateAngle::_180,
                                                    {kMinusX, kPlusX, kMinusZ, kPlusZ, kPlusY, kMinusY}},
                                           TurnCase{"QuarterBack",
                                                    {GameUIButton::ROTATE_REVERSE},
                                                    MineFieldCurrentRotateAngle::_270,
                                                    {kPlusZ, kMinusZ, kMinusX, kPlusX, kPlusY, kMinusY}}),
                         [](const auto& info) { return std::string(info.param.name); });

using TurningTest = TurnSession;

TEST_F(TurningTest, PressesDuringATurnAreIgnored) {
    EnterStage();
    // Sounds before this mark, such as those of entering the stage, are left out of the comparison
    // below.
    const std::size_t mark = SoundMark();
    ASSERT_TRUE(Press(GameUIButton::ROTATE));
    for (const GameUIButton refused :
         {GameUIButton::UP_X, GameUIButton::UP_Y, GameUIButton::DIG, GameUIButton::FLAG, GameUIButton::ROTATE,
          GameUIButton::ROTATE_REVERSE, GameUIButton::BACK_TO_TITLE}) {
        // Press reports true even for a button that is then ignored, so the refusals have to be
        // judged by the sounds, angle, cursor, scene and cell below.
        ASSERT_TRUE(Press(refused));
    }
    // Exactly one entry, from the first turn. A refused press that made a sound would add another.
    EXPECT_EQ(SoundsSince(mark), std::vector<std::string>{"se_rotate_field"});
    EXPECT_EQ(Angle(), MineFieldCurrentRotateAngle::_90);
    EXPECT_EQ(Cursor(), (Cell{0, 0, 0}));
    EXPECT_EQ(Scene(), GameScene::START_GAME);
    EXPECT_EQ(State(Cell{0, 0, 0}), MineFieldCurrentState::UNDIGGED);
    EXPECT_FALSE(Flags().EnterStageAnimating) << "no way back to the title during a turn";

    Wait(0.3);
    EXPECT_FALSE(Flags().FieldRotateAnimating);
    // This stage's cube has an edge of 2, so a step down from z 0 lands on 1.
    ASSERT_TRUE(Press(GameUIButton::UP_X));
    EXPECT_EQ(Cursor(), (Cell{0, 0, 1})) << "at a quarter turn UP_X steps z down, wrapping";
}

TEST_F(TurningTest, FourTurnsBringTheCubeAndTheButtonsBack) {
    EnterStage(GameLevel::NORMAL);
    const glm::quat start = CurrentCube().WorldRotation();
    for (int turn = 1; turn <= 4; ++turn) {
        ASSERT_TRUE(Press(GameUIButton::ROTATE));
        Wait(0.35);
        // The angle between two orientations never exceeds 180 degrees, so three quarters, 270
        // degrees, read as 90 again.
        const float expected = turn == 2 ? 180.0f : turn == 4 ? 0.0f : 90.0f;
        EXPECT_NEAR(DegreesBetween(CurrentCube().WorldRotation(), start), expected, 0.5f) << turn;
    }
    EXPECT_EQ(Angle(), MineFieldCurrentRotateAngle::_0);
    EXPECT_EQ(StepOf(GameUIButton::UP_X), kPlusX);
    EXPECT_EQ(StepOf(GameUIButton::UP_Z), kPlusZ);
}

}  // namespace
}  // namespace voxtrench::testing
