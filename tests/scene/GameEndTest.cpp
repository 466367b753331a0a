/*
 * Plays games to a loss or a clear and checks the revealed board, the sounds, the timer, the
 * result line and the statistics, both in memory and in the saved preferences. Most tests dig once
 * first and read the mines from the board after that, then use the mines and safe cells they found
 * to flag, lose or win. The record tests play two timed games in one session, so the second is
 * measured against the best time the first one left.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "core/EnumNames.hpp"
#include "support/PlaySession.hpp"

namespace voxtrench::testing {
namespace {

using GameEndTest = PlaySession;

// The number of cursor steps depends on where the mines lie, so these sounds are dropped before a
// whole game's list is compared. The remaining sounds keep their order.
std::vector<std::string> WithoutCursorMoves(std::vector<std::string> sounds) {
    sounds.erase(std::remove(sounds.begin(), sounds.end(), "se_move_cursor"), sounds.end());
    return sounds;
}

// Counts the steps along the three axes: from 0,0,0 to 1,0,0 is 1, while the diagonal 1,1,0 is
// already 2. Distance 1 therefore means a cell that shares a face.
int Distance(const Cell& a, const Cell& b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

TEST_F(GameEndTest, ALostGameRevealsTheMinesKeepsTheFlagsAndCountsOnce) {
    EnterStage(GameLevel::NORMAL);
    const std::size_t entered = SoundMark();
    ASSERT_TRUE(Press(GameUIButton::DIG));
    std::vector<Cell> mines;
    for (const Cell& cell : AllCells())
        if (IsMine(cell)) mines.push_back(cell);
    // The mines are read only after the first dig, which keeps the cursor's cell and its
    // neighbours free of them.
    ASSERT_EQ(mines.size(), 6u);
    const Cell flaggedMine = mines.front();
    const Cell fatal = mines.back();
    PressAt(flaggedMine, GameUIButton::FLAG);
    // The value -1 lies outside the board, so it still stands after the loop if no cell matched.
    Cell flaggedSafe{-1, -1, -1};
    for (const Cell& cell : AllCells()) {
        if (!IsMine(cell) && State(cell) == MineFieldCurrentState::UNDIGGED) {
            flaggedSafe = cell;
            break;
        }
    }
    ASSERT_NE(flaggedSafe[0], -1) << "the first dig left no safe cell undug";
    PressAt(flaggedSafe, GameUIButton::FLAG);

    // Taken while the game is being played, to tell the still cube from the spinning one after the
    // loss.
    const glm::quat inPlay = CurrentCube().WorldRotation();
    Wait(0.5);
    EXPECT_LT(DegreesBetween(CurrentCube().WorldRotation(), inPlay), 0.01f) << "the cube stands still in play";

    // The cursor goes to the mine before the sound mark is taken, so the moves are not heard in
    // the list that must hold the game over sound alone.
    MoveCursorTo(fatal[0], fatal[1], fatal[2]);
    const std::size_t beforeLoss = SoundMark();
    ASSERT_TRUE(Press(GameUIButton::DIG));
    ASSERT_EQ(Scene(), GameScene::GAME_OVER);
    EXPECT_EQ(SoundsSince(beforeLoss), std::vector<std::string>{"se_game_over"}) << "no dig sound on a loss";
    EXPECT_EQ(WithoutCursorMoves(SoundsSince(entered)),
              (std::vector<std::string>{"se_dig", "se_set_flag", "se_set_flag", "se_game_over"}));

    for (const Cell& cell : AllCells()) {
        SCOPED_TRACE(::testing::Message() << cell[0] << "," << cell[1] << "," << cell[2]);
        const MineFieldCurrentState state = State(cell);
        // A flagged mine is not revealed: it keeps its flag and shows no bomb. Only mines left
        // undug and unflagged do.
        const bool unflaggedMine = IsMine(cell) && state == MineFieldCurrentState::UNDIGGED;
        EXPECT_EQ(Shows(cell, "Bomb"), unflaggedMine);
        EXPECT_EQ(Shows(cell, "Flag"), state == MineFieldCurrentState::FLAG);
        EXPECT_EQ(Shows(cell, "Cube"), state != MineFieldCurrentState::DIGGED);
        EXPECT_EQ(Shows(cell, "Sphere"), state == MineFieldCurrentState::DIGGED);
        // The cursor stays on the fatal mine after the loss, so distances are measured from there.
        const int distance = Distance(cell, fatal);
        // The fatal cell is drawn at full strength and the others share the near value, whether
        // they are 1 or 5 steps away.
        const float alpha = distance == 0 ? 1.0f : Config().AlphaValue_Near;
        if (unflaggedMine) {
            EXPECT_FLOAT_EQ(Tint(cell, "Bomb").a, alpha) << "far bombs read as well as near ones";
        }
        if (state == MineFieldCurrentState::FLAG) {
            EXPECT_FLOAT_EQ(Tint(cell, "Flag").a, alpha);
        }
        // The blocks, unlike the bombs and flags, still differ by distance: 0 is the selected
        // cell, 1 a near one, and 2 or more a far one with the level's own material.
        const char* material = distance == 0   ? "UndiggedSelected"
                               : distance == 1 ? "UndiggedNear"
                                               : "UndiggedFar_Normal";
        EXPECT_EQ(BlockMaterial(cell), material);
    }
    EXPECT_EQ(State(fatal), MineFieldCurrentState::UNDIGGED) << "the mine that ended the game is never dug";
    EXPECT_EQ(State(flaggedMine), MineFieldCurrentState::FLAG);
    EXPECT_EQ(State(flaggedSafe), MineFieldCurrentState::FLAG) << "a wrong flag stays a flag";

    EXPECT_EQ(Results().loseSum_Normal, 1);
    EXPECT_EQ(Results().winSum_Normal, 0);
    EXPECT_EQ(Preferences().GetInt("LoseSum_Normal"), 1);
    // The game was played at NORMAL, so a key of EXPERT can only be there if the other levels'
    // values were saved as well.
    EXPECT_TRUE(Preferences().HasKey("BestTime_Expert")) << "every statistic is written with the loss";
    EXPECT_EQ(ResultLine(), "GAME OVER...");
    EXPECT_FALSE(Press(GameUIButton::DIG)) << "play ends with the loss";

    const glm::quat atLoss = CurrentCube().WorldRotation();
    const float timeAtLoss = Timer().passedTime;
    Wait(1.0);
    EXPECT_GT(DegreesBetween(CurrentCube().WorldRotation(), atLoss), 20.0f) << "the cube spins after a loss";
    EXPECT_TRUE(Timer().isOn);
    EXPECT_NEAR(Timer().passedTime - timeAtLoss, 1.0f, 0.05f) << "a loss does not stop the timer";
    // A second later the loss is still counted once, though frames have gone on running in the
    // result.
    EXPECT_EQ(Results().loseSum_Normal, 1);
}

TEST_F(GameEndTest, TheReturnFromALossShowsThePlainTitleCube) {
    EnterStage();
    ASSERT_TRUE(Press(GameUIButton::DIG));
    // Read after the first dig, when the mines are in place.
    const auto mine = FirstMine();
    PressAt(mine, GameUIButton::DIG);
    ASSERT_EQ(Scene(), GameScene::GAME_OVER);
    ASSERT_TRUE(Shows(mine, "Bomb"));

    ASSERT_TRUE(Press(GameUIButton::BACKGROUND));
    WaitForScene(GameScene::TITLE);
    // Flags, bombs and balls from the lost game must not show through on the title, so the whole
    // board is checked and not just the fatal cell.
    for (const Cell& cell : AllCells()) {
        EXPECT_TRUE(Shows(cell, "Cube"));
        EXPECT_FALSE(Shows(cell, "Bomb"));
        EXPECT_FALSE(Shows(cell, "Sphere"));
        EXPECT_EQ(BlockMaterial(cell), "TitleDemo");
    }
    EXPECT_TRUE(Timer().isOn) << "the lost game's time runs on over the title";

    EnterStage();
    const auto* timeText = session->Runtime().FindNode("TimeText")->GetComponent<engine::TextLabel>();
    // The timer was still running on the title, so entering a stage has to both stop it and set
    // its text back to zero.
    EXPECT_EQ(timeText->text, "00:00:000");
    EXPECT_FALSE(Timer().isOn);
    for (const Cell& cell : AllCells())
        EXPECT_EQ(State(cell), MineFieldCurrentState::UNDIGGED);
}

// The ending says why the game was lost: the dug mine in red, every flag on a safe cell crossed,
// at full strength wherever they lie; play shows neither, and neither outlives the game.
TEST_F(GameEndTest, ALossMarksTheDugMineAndCrossesTheWrongFlags) {
    EnterStage(GameLevel::HARD);
    ASSERT_TRUE(Press(GameUIButton::DIG));
    std::vector<Cell> mines, safe;
    for (const Cell& cell : AllCells()) {
        // Dug cells are skipped, so both lists hold only cells that can still be flagged or dug.
        if (State(cell) != MineFieldCurrentState::UNDIGGED) continue;
        (IsMine(cell) ? mines : safe).push_back(cell);
    }
    // One mine gets a flag and another ends the game, so they must differ; the two wrong flags
    // need two different safe cells.
    ASSERT_GE(mines.size(), 2u);
    ASSERT_GE(safe.size(), 2u);
    const Cell fatal = mines.back();
    const std::vector<Cell> flags{mines.front(), safe.front(), safe.back()};
    for (const Cell& flag : flags)
        PressAt(flag, GameUIButton::FLAG);
    // Collects the cells that show the named part, in the order of AllCells. The safe list was
    // filled in that same order, so its front comes before its back in the expected result.
    const auto marked = [this](std::string_view part) {
        std::vector<Cell> cells;
        for (const Cell& cell : AllCells())
            if (Shows(cell, part)) cells.push_back(cell);
        return cells;
    };
    EXPECT_TRUE(marked("Blast").empty()) << "no marks in play";
    EXPECT_TRUE(marked("Cross").empty());

    PressAt(fatal, GameUIButton::DIG);
    ASSERT_EQ(Scene(), GameScene::GAME_OVER);
    // The flagged mine gets neither mark: it was not the one dug, and its flag was right.
    EXPECT_EQ(marked("Blast"), std::vector<Cell>{fatal});
    EXPECT_EQ(marked("Cross"), (std::vector<Cell>{safe.front(), safe.back()}));
    EXPECT_TRUE(Shows(fatal, "Bomb")) << "the marks come on top of the reveal";
    for (const Cell& flag : flags)
        EXPECT_TRUE(Shows(flag, "Flag"));
    // The last wrong flag can lie far from the cursor, yet its cross must not fade with distance.
    EXPECT_EQ(CellNode(safe.back()).Find("Cross")->GetComponent<engine::SpriteRenderer>()->color.a, 1.0f);

    BackToTitle();
    EXPECT_TRUE(marked("Blast").empty());
    EXPECT_TRUE(marked("Cross").empty());
    EnterAgain();
    EXPECT_TRUE(marked("Blast").empty()) << "a new game starts unmarked";
    // The dug mine is state of the field itself and not only a mark on the cell, so a new game has
    // to clear it too.
    EXPECT_FALSE(CurrentMineFieldManager::Instance()->dugMine.has_value());
}

// After a game the play pad stays in sight and takes no press: a tap on it must neither play nor
// fall through to the background, which would end the result screen; beside it, it still does.
class ResultPadTest : public PlaySession, public ::testing::WithParamInterface<bool> {};

TEST_P(ResultPadTest, TheResultScreenKeepsTapsOnThePadFromTheBackground) {
    // DIG is not in this list: after a loss a press on it is refused, while these buttons still
    // take the tap and do nothing with it.
    const GameUIButton pad[] = {GameUIButton::UP_X,   GameUIButton::DOWN_X,         GameUIButton::UP_Y,
                                GameUIButton::DOWN_Y, GameUIButton::UP_Z,           GameUIButton::DOWN_Z,
                                GameUIButton::ROTATE, GameUIButton::ROTATE_REVERSE, GameUIButton::BACK_TO_TITLE};
    const bool won = GetParam();
    EnterStage(GameLevel::NORMAL);
    if (won) {
        PlayToClear();
        WaitForScene(GameScene::CLEAR_SHOW_RANKING);
        // The ranking opens by itself after a clear. It is closed first so that both outcomes
        // start from the bare result screen.
        ASSERT_TRUE(session->PressRankingClose());
    } else {
        PlayToLoss();
    }
    Wait(0.5);
    const GameScene result = Scene();
    // Cursor, turn and sounds are noted once before the loop, so an effect of any of the nine
    // presses shows up in the checks after it.
    const auto cursor = Cursor();
    const auto turn = CurrentMineFieldManager::Instance()->mineFieldCurrentRotateAngle;
    const std::size_t mark = SoundMark();
    for (const GameUIButton button : pad) {
        SCOPED_TRACE(EnumName(button));
        EXPECT_TRUE(Press(button)) << "the button in sight takes the tap";
        Wait(0.3);
        EXPECT_EQ(Scene(), result);
        EXPECT_FALSE(Flags().EnterStageAnimating) << "no shutter";
        EXPECT_FALSE(Flags().FieldRotateAnimating);
    }
    EXPECT_EQ(Cursor(), cursor);
    EXPECT_EQ(CurrentMineFieldManager::Instance()->mineFieldCurrentRotateAngle, turn);
    EXPECT_TRUE(SoundsSince(mark).empty());
    // The pad includes BACK_TO_TITLE, which must not count a finished game as quit.
    EXPECT_EQ(Results().quitSum_Normal, 0);

    // The same screen does end on a background tap, which shows that the earlier taps were held by
    // the pad and not ignored by a dead screen.
    ASSERT_TRUE(Press(GameUIButton::BACKGROUND));
    WaitForScene(GameScene::TITLE);
}

INSTANTIATE_TEST_SUITE_P(Results, ResultPadTest, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "AfterAClear" : "AfterALoss"); });

// Plays one EASY game and digs its last safe cell once the play time has reached `seconds`.
// At EASY the first dig always leaves exactly one safe cell, so every game takes two digs.
class WonGameTest : public PlaySession {
protected:
    // The cursor is moved to the last cell before the wait, so that only one press is left when
    // the time comes. That keeps the clear close to the requested second.
    void WinEasyAt(float seconds) {
        EnterStage();
        ASSERT_TRUE(Press(GameUIButton::DIG));
        Cell last{-1, -1, -1};
        for (const Cell& cell : AllCells())
            if (!IsMine(cell) && State(cell) == MineFieldCurrentState::UNDIGGED) last = cell;
        ASSERT_NE(last[0], -1);
        MoveCursorTo(last[0], last[1], last[2]);
        WaitForPlayTime(seconds);
        // The mark is set just before the winning dig, so a test can check that dig's sounds
        // alone.
        mark = SoundMark();
        ASSERT_TRUE(Press(GameUIButton::DIG));
        ASSERT_EQ(Scene(), GameScene::CLEAR_BEFORE_RANKING);
    }

    // From the ranking back to the title, ready for the next game.
    void BackToTitle() {
        // The ranking must be open already, which takes one second after the clear, so callers
        // wait 1.1 s first. The background takes the game to the title only after the ranking is
        // closed, and the interstitial has to be closed before the next game.
        ASSERT_TRUE(session->PressRankingClose());
        Frames(2);
        ASSERT_TRUE(Press(GameUIButton::BACKGROUND));
        WaitForScene(GameScene::TITLE);
        Wait(1.5);
        session->CloseInterstitial();
    }

    // The place in the sound list just before the winning dig, set by WinEasyAt.
    std::size_t mark = 0;
};

// The play time of the second game in seconds, with the outcome expected against a first game won
// at about 5 s.
struct RecordCase {
    const char* name;
    float secondGame;
    bool newRecord;
    const char* line;
};

class RecordTest : public WonGameTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(RecordTest, OnlyAStrictlyFasterClearBreaksTheRecord) {
    WinEasyAt(5.0f);
    const float firstBest = Results().bestTime_Easy;
    EXPECT_TRUE(IsNewRecord()) << "any time beats a level with no record";
    // The score is computed in double precision and stored as a float, so the expected value is
    // narrowed the same way.
    EXPECT_FLOAT_EQ(firstBest, static_cast<float>(Timer().GetTimeScore().TotalSeconds()));
    // The dig lands on the first frames after 5 s, and the bound keeps the first time well below
    // the 6 s of the slower case.
    EXPECT_LT(firstBest, 5.1f);
    Wait(1.1);
    BackToTitle();

    WinEasyAt(GetParam().secondGame);
    EXPECT_EQ(IsNewRecord(), GetParam().newRecord);
    EXPECT_EQ(ResultLine(), GetParam().line);
    // Without a new record the best time must still be the first game's, even though the second
    // game has set a newer score.
    const float expectedBest =
        GetParam().newRecord ? static_cast<float>(Timer().GetTimeScore().TotalSeconds()) : firstBest;
    EXPECT_EQ(Results().bestTime_Easy, expectedBest);
    // Compared exactly and not within a tolerance, since a small change from saving could turn a
    // later tie into a record.
    EXPECT_EQ(Preferences().GetFloat("BestTime_Easy"), expectedBest) << "the best time is saved bit for bit";
    EXPECT_EQ(Results().winSum_Easy, 2);
    EXPECT_EQ(Preferences().GetInt("WinSum_Easy"), 2);
}

// Against a best time of about 5 s, 4 s is a record, while an equal 5 s and a slower 6 s are plain
// clears.
INSTANTIATE_TEST_SUITE_P(SecondGame, RecordTest,
                         ::testing::Values(RecordCase{"Faster", 4.0f, true, "BREAK YOUR RECORD!!"},
                                           RecordCase{"AsFast", 5.0f, false, "GAME CLEAR!"},
                                           RecordCase{"Slower", 6.0f, false, "GAME CLEAR!"}),
                         [](const auto& info) { return std::string(info.param.name); });

// 5.05 s and most other times of whole milliseconds are kept rounded up as floats: a tie at one
// of them is as much a tie as one at 5 s.
TEST_F(WonGameTest, ATieAtATimeThatAFloatRoundsUpIsNoRecord) {
    WinEasyAt(5.05f);
    const TimeSpan first = Timer().GetTimeScore();
    // Widening the float back to double shows the rounding: 5.05 becomes about 5.0500002, which is
    // more than the time itself.
    ASSERT_GT(static_cast<double>(static_cast<float>(first.TotalSeconds())), first.TotalSeconds())
        << "the time is one a float rounds up";
    EXPECT_TRUE(IsNewRecord());
    const float best = Results().bestTime_Easy;
    Wait(1.1);
    BackToTitle();

    WinEasyAt(5.05f);
    ASSERT_EQ(Timer().GetTimeScore(), first) << "the same time again";
    // Comparing the exact 5.05 with the stored 5.0500002 would make the repeated time look faster,
    // so a tie must be judged at the same precision on both sides.
    EXPECT_FALSE(IsNewRecord());
    EXPECT_EQ(ResultLine(), "GAME CLEAR!");
    EXPECT_EQ(Results().bestTime_Easy, best);
    EXPECT_EQ(Preferences().GetFloat("BestTime_Easy"), best);
}

TEST_F(WonGameTest, TheRankingOpensOneSecondAfterTheClear) {
    WinEasyAt(2.0f);
    EXPECT_EQ(SoundsSince(mark), std::vector<std::string>{"se_game_clear"}) << "a clear plays no dig sound";
    EXPECT_FALSE(Timer().isOn);
    const float stopped = Timer().passedTime;
    EXPECT_FALSE(Press(GameUIButton::DIG)) << "no play in the result";
    // The tap is accepted, but it must have no effect while the scene still waits for the ranking.
    EXPECT_TRUE(Press(GameUIButton::BACKGROUND));
    Wait(0.8);
    EXPECT_EQ(Scene(), GameScene::CLEAR_BEFORE_RANKING) << "the background tap waits for the ranking";
    EXPECT_FALSE(Flags().EnterStageAnimating);
    EXPECT_FALSE(RankingOpen());

    // Together with the 0.8 s above this makes the full second.
    Wait(0.2);
    EXPECT_EQ(Scene(), GameScene::CLEAR_SHOW_RANKING);
    EXPECT_TRUE(RankingOpen());
    EXPECT_EQ(Timer().passedTime, stopped) << "the clear stops the timer";
    EXPECT_EQ(ResultLine(), "BREAK YOUR RECORD!!");
}

TEST_F(WonGameTest, AClearWithTheFirstDigIsLuckyAndLeavesNoRecord) {
    // With one mine on EASY, every safe cell joins the first dig's spread.
    Config().MinesSum_Easy = 1;
    // The stage is entered only after the mine count is changed, so the new board is made with one
    // mine.
    EnterStage();
    const std::size_t beforeDig = SoundMark();
    ASSERT_TRUE(Press(GameUIButton::DIG));
    ASSERT_EQ(Scene(), GameScene::CLEAR_BEFORE_RANKING);
    EXPECT_EQ(DigSum(), 1);
    EXPECT_EQ(SoundsSince(beforeDig), std::vector<std::string>{"se_game_clear"});
    EXPECT_EQ(ResultLine(), "SUPER LUCKY!!!");
    EXPECT_FALSE(IsNewRecord()) << "a lucky clear beats no record, however fast";
    EXPECT_EQ(Results().winSum_Easy, 1);
    // The win is counted, but the best time stays at the default that stands for no record, both
    // in memory and as saved.
    EXPECT_EQ(Results().bestTime_Easy, GameResultsManager::kDefaultBestTime);
    EXPECT_EQ(Preferences().GetFloat("BestTime_Easy"), GameResultsManager::kDefaultBestTime);
    EXPECT_EQ(Preferences().GetInt("WinSum_Easy"), 1);

    Wait(1.1);
    // The scene moves on after a second as with any clear, though no ranking opens. The background
    // tap works without closing anything first.
    EXPECT_EQ(Scene(), GameScene::CLEAR_SHOW_RANKING);
    EXPECT_FALSE(RankingOpen()) << "a lucky clear has no time to rank";
    EXPECT_TRUE(Press(GameUIButton::BACKGROUND));
    WaitForScene(GameScene::TITLE);
}

}  // namespace
}  // namespace voxtrench::testing
