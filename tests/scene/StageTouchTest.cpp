/*
 * Drives the stage with taps, holds and drags and checks what each does to the cursor, the cells,
 * the turn of the cube, the scene and the sounds played. The first group runs at four levels and
 * four turns, since which cells can be touched depends on both. Later groups cover gestures that
 * must change nothing, taps that answer as a miss, and double taps. Screen points come from the
 * picture as it is drawn at that moment, so a test that needs a point from before a turn or a loss
 * must work it out first.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "support/StageTouchSession.hpp"

namespace voxtrench::testing {
namespace {

constexpr const char* kMoveSound = "se_move_cursor";
constexpr const char* kFlagSound = "se_set_flag";

// The buttons in turns are pressed in order after the stage is entered, and angle is where the
// cube must stand afterwards.
struct TouchCase {
    GameLevel level;
    std::vector<GameUIButton> turns;
    MineFieldCurrentRotateAngle angle;
};

// The enum values index these tables, so the texts must keep the enumerators' order. Each pair of
// level and angle occurs once among the cases, which gives gtest the unique names it needs.
std::string CaseName(const TouchCase& scenario) {
    static constexpr const char* kLevels[] = {"Easy", "Normal", "Hard", "Expert"};
    static constexpr const char* kAngles[] = {"Unturned", "Quarter", "Half", "QuarterBack"};
    return std::string(kLevels[static_cast<int>(scenario.level)]) + kAngles[static_cast<int>(scenario.angle)];
}

void PrintTo(const TouchCase& scenario, std::ostream* out) {
    *out << CaseName(scenario);
}

class StageTouchTest : public StageTouchSession, public ::testing::WithParamInterface<TouchCase> {
protected:
    MineFieldCurrentRotateAngle Angle() const {
        return CurrentMineFieldManager::Instance()->mineFieldCurrentRotateAngle;
    }
    void EnterTurned() {
        EnterStage(GetParam().level);
        for (const GameUIButton turn : GetParam().turns) {
            ASSERT_TRUE(Press(turn));
            // Lets a turn finish before the next press or touch, because a cube in motion does not
            // take taps on its cells.
            Wait(0.35);
        }
        ASSERT_EQ(Angle(), GetParam().angle);
    }
    // The cell nearest the camera along the line through the cube's middle, where all cells'
    // middles average.
    Cell FrontCell() const {
        const StagePicture picture = Picture();
        glm::vec2 middle(0.0f);
        // Adds each cell's share of the average straight away, so the sum ends as the mean point
        // of the drawn cells. The cell hit at that point is the front one.
        for (const Cell& cell : AllCells())
            middle += picture.CanvasPoint(FieldCell(cell)) / static_cast<float>(AllCells().size());
        return TestCell(*picture.CellAt(middle));
    }
};

// Every cell a finger can reach takes the cursor in one tap with one move sound, and at least a
// whole face of the cube can be reached however it is turned.
TEST_P(StageTouchTest, ATapBringsTheCursorToTheCellUnderTheFinger) {
    EnterTurned();
    const std::vector<Cell> touchable = TouchableCells();
    // One face has edge times edge cells, so a cube with an edge of 5 must offer at least 25.
    EXPECT_GE(touchable.size(), static_cast<std::size_t>(Edge() * Edge()));
    for (const Cell& cell : touchable) {
        // A tap on the cursor's own cell would dig it and start the game. The cursor is read again
        // each round, as it moves with the taps.
        if (cell == Cursor()) continue;
        SCOPED_TRACE(::testing::Message() << cell[0] << "_" << cell[1] << "_" << cell[2]);
        // Marked just before the tap, so the exact comparison below sees only this tap's sounds
        // and fails on a second one.
        const std::size_t mark = SoundMark();
        TapCell(cell);
        EXPECT_EQ(Cursor(), cell);
        EXPECT_EQ(SoundsSince(mark), std::vector<std::string>{kMoveSound});
        // Still waiting to start, so the tap selected the cell without digging.
        EXPECT_EQ(Scene(), GameScene::START_GAME);
    }
}

TEST_P(StageTouchTest, ATapOnTheCursorsCellDigsIt) {
    EnterTurned();
    const Cell cell = FrontCell();
    // The first tap only brings the cursor here; the second one finds it in place and digs.
    TapCell(cell);
    ASSERT_EQ(Cursor(), cell);
    TapCell(cell);
    EXPECT_EQ(Scene(), GameScene::PLAYING_GAME);
    EXPECT_EQ(State(cell), MineFieldCurrentState::DIGGED);
    EXPECT_EQ(DigSum(), 1);
}

TEST_P(StageTouchTest, ALongPressFlagsTheCellUnderTheFinger) {
    EnterTurned();
    const Cell cell = FrontCell();
    const std::size_t mark = SoundMark();
    HoldCell(cell);
    EXPECT_EQ(Cursor(), cell);
    EXPECT_EQ(State(cell), MineFieldCurrentState::FLAG);
    // The order counts: the hold first moves the cursor to the cell and then sets the flag.
    EXPECT_EQ(SoundsSince(mark), (std::vector<std::string>{kMoveSound, kFlagSound}));
    // The release after a long press is no tap: nothing was dug.
    EXPECT_EQ(Scene(), GameScene::START_GAME);
    // A second hold on the same cell takes the flag off again.
    HoldCell(cell);
    EXPECT_EQ(State(cell), MineFieldCurrentState::UNDIGGED);
}

TEST_P(StageTouchTest, ASidewaysDragTurnsTheCubeItsWay) {
    EnterTurned();
    const Cell front = FrontCell();
    // The cell is remembered by its place in the field, so its drawn position can be compared
    // after the turn.
    const float before = Picture().CanvasPoint(FieldCell(front)).x;
    // One quarter back is counted as three forward, modulo four, to stay in range: from the
    // unturned 0 the cube goes to 3, and from 1 to 0.
    DragAcross(0.3f);
    Wait(0.35);
    // To the right is the reverse quarter turn.
    EXPECT_EQ(static_cast<int>(Angle()), (static_cast<int>(GetParam().angle) + 3) % 4);
    // The angle alone would not show a cube drawn turning the wrong way, so the front cell itself
    // must have moved to the right, along with the finger.
    EXPECT_GT(Picture().CanvasPoint(FieldCell(front)).x, before);
    // The opposite drag must undo the turn, both in the angle and in where the cell is drawn.
    DragAcross(-0.3f);
    Wait(0.35);
    EXPECT_EQ(Angle(), GetParam().angle);
    EXPECT_FLOAT_EQ(Picture().CanvasPoint(FieldCell(front)).x, before);
}

// Four levels with four turns each make sixteen cases. Half a turn takes two presses, while the
// last quarter is reached with one press of the reverse button.
std::vector<TouchCase> AllLevelsAndTurns() {
    std::vector<TouchCase> cases;
    for (const GameLevel level : {GameLevel::EASY, GameLevel::NORMAL, GameLevel::HARD, GameLevel::EXPERT}) {
        cases.push_back({level, {}, MineFieldCurrentRotateAngle::_0});
        cases.push_back({level, {GameUIButton::ROTATE}, MineFieldCurrentRotateAngle::_90});
        cases.push_back({level, {GameUIButton::ROTATE, GameUIButton::ROTATE}, MineFieldCurrentRotateAngle::_180});
        cases.push_back({level, {GameUIButton::ROTATE_REVERSE}, MineFieldCurrentRotateAngle::_270});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(LevelsAndTurns, StageTouchTest, ::testing::ValuesIn(AllLevelsAndTurns()),
                         [](const auto& info) { return CaseName(info.param); });

// A fixture without parameters for rules that are checked once, at a level the test picks itself.
class StageTouchRulesTest : public StageTouchSession {};

TEST_F(StageTouchRulesTest, ShortAndUpwardDragsLeaveTheCubeAsItIs) {
    EnterStage(GameLevel::NORMAL);
    // The first drag is sideways but too short, the second is long enough but goes more upward
    // than across, and the third has no sideways part.
    for (const auto& [across, up] : {std::pair{0.05f, 0.0f}, std::pair{0.2f, 0.3f}, std::pair{0.0f, -0.3f}}) {
        DragAcross(across, up);
        Wait(0.35);
        EXPECT_EQ(CurrentMineFieldManager::Instance()->mineFieldCurrentRotateAngle, MineFieldCurrentRotateAngle::_0);
    }
    // None of the drags was taken for a tap either, which would have moved the cursor.
    EXPECT_EQ(Cursor(), (Cell{0, 0, 0}));
}

TEST_F(StageTouchRulesTest, WhileTheCubeTurnsATapOnACellMovesNothing) {
    EnterStage(GameLevel::NORMAL);
    const std::vector<Cell> touchable = TouchableCells();
    const auto target = std::find_if(touchable.begin(), touchable.end(), [&](const Cell& c) { return c != Cursor(); });
    ASSERT_NE(target, touchable.end());
    // Worked out while the cube is at rest, since the turn moves the cells away from their points.
    const glm::vec2 pixel = Pixel(*TouchPoint(*target));
    ASSERT_TRUE(Press(GameUIButton::ROTATE));
    // No wait after the press, so the tap lands while the cube is still turning.
    session->Tap(pixel);
    EXPECT_EQ(Cursor(), (Cell{0, 0, 0}));
    EXPECT_EQ(Scene(), GameScene::START_GAME);
}

TEST_F(StageTouchRulesTest, AButtonOverTheStageTakesTheTap) {
    EnterStage(GameLevel::EXPERT);
    const engine::Node* dig = ShownButton(session->Runtime(), &GameUI::GameUIEvent::gameUIButton, GameUIButton::DIG);
    // The button acts on the cursor's cell, still the first one. Had the tap gone through to the
    // stage, it would have acted on whatever cell lies under the button.
    session->Tap(Pixel(*PressPoint(session->Runtime(), *dig)));
    EXPECT_EQ(Scene(), GameScene::PLAYING_GAME);
    EXPECT_EQ(State({0, 0, 0}), MineFieldCurrentState::DIGGED);
}

// After a loss the stage is the background again: a tap where a cell is drawn returns to the title.
TEST_F(StageTouchRulesTest, AfterALossATapOnTheCubeReturnsToTheTitle) {
    EnterStage(GameLevel::NORMAL);
    // Found before the loss, while the cell is still there to be touched.
    const glm::vec2 pixel = Pixel(Picture().CanvasPoint(FieldCell({1, 1, 1})));
    PlayToLoss();
    Wait(0.5);
    session->Tap(pixel);
    Wait(2.0);
    EXPECT_EQ(Scene(), GameScene::TITLE);
}

// A tap in play that can do nothing still answers: the ring where it landed, a sound and a buzz,
// and nothing of the game changes.
class TapMissTest : public StageTouchSession {
protected:
    static constexpr const char* kMissedSound = "se_tap_missed";
    static constexpr int kMissedPulse = 40;

    // Looked up through its parent on each call, whether the ring is showing or not.
    const engine::Node& Ring() const { return *session->Runtime().FindNode("TapMissMark")->Find("Ring"); }
    // A point of the stage's background that means no cell.
    glm::vec2 OffTheCube() const {
        const StagePicture picture = Picture();
        // Walks up a line close to the left edge, at 4 percent of the width, in steps of 5 percent
        // of the height. A point serves when a press there reaches the stage and not a button, and
        // when no cell lies under it.
        for (float y = 0.3f; y < 0.8f; y += 0.05f) {
            const glm::vec2 point = CanvasSize() * glm::vec2(0.04f, y);
            if (engine::PointerDispatcher::WorldAt(session->Runtime(), point) && !picture.CellAt(point)) return point;
        }
        // Marks the test as failed but lets it run on with the canvas origin as the point.
        ADD_FAILURE() << "no background beside the cube";
        return {};
    }
    // Both marks must be taken before the tap, so that only what came after it is compared. Call
    // this right after the tap, because the ring must still be showing and is gone half a second
    // later.
    void ExpectMissedOnce(std::size_t soundMark, std::size_t pulseMark) {
        EXPECT_EQ(SoundsSince(soundMark), std::vector<std::string>{kMissedSound});
        const auto& pulses = session->Platform().Haptics().Pulses();
        EXPECT_EQ(std::vector<int>(pulses.begin() + static_cast<std::ptrdiff_t>(pulseMark), pulses.end()),
                  std::vector<int>{kMissedPulse});
        EXPECT_TRUE(Ring().ActiveInHierarchy());
        Wait(0.5);
        EXPECT_FALSE(Ring().ActiveInHierarchy());
    }
};

TEST_F(TapMissTest, ATapOffTheCubeIsSeenHeardAndFelt) {
    EnterStage(GameLevel::NORMAL);
    const std::size_t sounds = SoundMark();
    // The number of pulses so far serves as the index of the first new one.
    const std::size_t pulses = session->Platform().Haptics().Pulses().size();
    // Hidden beforehand, so the ring seen later comes from this tap.
    EXPECT_FALSE(Ring().ActiveInHierarchy());
    session->Tap(Pixel(OffTheCube()));
    EXPECT_EQ(Cursor(), (Cell{0, 0, 0}));
    EXPECT_EQ(Scene(), GameScene::START_GAME);
    ExpectMissedOnce(sounds, pulses);
}

TEST_F(TapMissTest, ADigThatCanDoNothingIsAMissAndLeavesTheCellAsItWas) {
    EnterStage(GameLevel::EXPERT);
    // Digs at the cursor first, so the game is already running and the later miss must leave it
    // so. That dig may open cells, so one still closed is searched for afterwards.
    ASSERT_TRUE(Press(GameUIButton::DIG));
    const std::vector<Cell> touchable = TouchableCells();
    const auto undug = std::find_if(touchable.begin(), touchable.end(),
                                    [&](const Cell& c) { return State(c) == MineFieldCurrentState::UNDIGGED; });
    ASSERT_NE(undug, touchable.end());
    // The hold flags the cell and puts the cursor on it, which makes the next tap there an attempt
    // to dig. The flag prevents that, so the tap counts as a miss.
    HoldCell(*undug);
    ASSERT_EQ(State(*undug), MineFieldCurrentState::FLAG);
    // Marked after the hold, whose own sounds must not be counted.
    const std::size_t sounds = SoundMark();
    const std::size_t pulses = session->Platform().Haptics().Pulses().size();
    TapCell(*undug);
    EXPECT_EQ(State(*undug), MineFieldCurrentState::FLAG);
    EXPECT_EQ(Scene(), GameScene::PLAYING_GAME);
    ExpectMissedOnce(sounds, pulses);
}

// A double tap digs a cell in one gesture; taps further apart in time keep select-then-dig.
class DoubleTapTest : public StageTouchSession {
protected:
    // A cell that shows, not the cursor's, and the point a little off its mark where a finger lands
    // the second time.
    Cell Target() const {
        const std::vector<Cell> touchable = TouchableCells();
        const auto target =
            std::find_if(touchable.begin(), touchable.end(), [&](const Cell& c) { return c != Cursor(); });
        EXPECT_NE(target, touchable.end());
        return *target;
    }
    // Three tenths of the spacing between marks is less than half the way to a neighbour, so the
    // point still belongs to the same cell.
    glm::vec2 Beside(const Cell& cell) const {
        const StagePicture picture = Picture();
        return *TouchPoint(cell) + glm::vec2(0.3f * picture.MarkSpacing(FieldCell(cell)), 0.0f);
    }
};

TEST_F(DoubleTapTest, ADoubleTapOnACellNotSelectedDigsItInOneGesture) {
    EnterStage(GameLevel::EXPERT);
    const Cell cell = Target();
    // Taken before the first tap, so both points come from the same untouched picture.
    const glm::vec2 beside = Beside(cell);
    session->Tap(Pixel(*TouchPoint(cell)));
    // Follows without a wait, which keeps the two taps inside the double tap time.
    session->Tap(Pixel(beside));
    EXPECT_EQ(State(cell), MineFieldCurrentState::DIGGED);
    EXPECT_EQ(DigSum(), 1);
}

TEST_F(DoubleTapTest, ASingleTapOnACellNotSelectedOnlySelectsItAndTheNextTapDigs) {
    EnterStage(GameLevel::EXPERT);
    const Cell cell = Target();
    TapCell(cell);
    // Twice the double tap time, so the next tap counts as a new one and not as the second half of
    // a pair.
    Wait(2.0 * StageTouch::kDoubleTapSeconds);
    EXPECT_EQ(Cursor(), cell);
    EXPECT_EQ(State(cell), MineFieldCurrentState::UNDIGGED);
    EXPECT_EQ(Scene(), GameScene::START_GAME);
    TapCell(cell);
    EXPECT_EQ(State(cell), MineFieldCurrentState::DIGGED);
}

// On the selected cell the first tap digs; the second is no second dig around it, nor a miss.
TEST_F(DoubleTapTest, ADoubleTapOnTheSelectedCellDigsItOnce) {
    EnterStage(GameLevel::EXPERT);
    const Cell cell = Target();
    TapCell(cell);
    // Keeps the tap that selected the cell from pairing with the first tap of the double tap
    // below.
    Wait(2.0 * StageTouch::kDoubleTapSeconds);
    const glm::vec2 beside = Beside(cell);
    const std::size_t mark = SoundMark();
    session->Tap(Pixel(*TouchPoint(cell)));
    session->Tap(Pixel(beside));
    EXPECT_EQ(State(cell), MineFieldCurrentState::DIGGED);
    EXPECT_EQ(DigSum(), 1);
    // The exact list allows one dig and nothing else: no cursor move, no second dig and no miss.
    EXPECT_EQ(SoundsSince(mark), std::vector<std::string>{"se_dig"});
}

TEST_F(StageTouchRulesTest, ALongPressOnAButtonIsATapOnIt) {
    EnterStage(GameLevel::NORMAL);
    const engine::Node* flag = ShownButton(session->Runtime(), &GameUI::GameUIEvent::gameUIButton, GameUIButton::FLAG);
    session->Hold(Pixel(*PressPoint(session->Runtime(), *flag)));
    // The flag must be on the cursor's cell, where the button acts, and not on a cell that happens
    // to lie beneath the finger.
    EXPECT_EQ(State({0, 0, 0}), MineFieldCurrentState::FLAG);
}

}  // namespace
}  // namespace voxtrench::testing
