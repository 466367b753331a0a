// A monkey plays the headless game: every frame it presses something at random, as a child
// would hammer a phone, and after every frame the game's rules are checked. The number of frames
// comes from VOXTRENCH_MONKEY_FRAMES; a long soak sets a million.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <iostream>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/headless/HeadlessSession.hpp"
#include "core/AnimationConfig.hpp"
#include "core/EnumNames.hpp"
#include "core/GameTimeManager.hpp"
#include "core/Holders.hpp"
#include "field/CurrentCursorManager.hpp"
#include "field/CurrentMineFieldManager.hpp"
#include "field/MinesPositionManager.hpp"
#include "records/GameResultsManager.hpp"

namespace voxtrench {
namespace {

// Used when the variable is unset. At 1/60 s a frame this is about 28 minutes of game time.
constexpr long kDefaultFrames = 100'000;
constexpr float kFrame = 1.0f / 60.0f;
// Each wait of a sequence ends on the first frame at or after its time, so a sequence may run
// over its length by a frame per wait; none of them has more than four.
constexpr float kSlack = 4 * kFrame + 1e-4f;
// The best time of a level without a counted clear. CheckStatistics compares exactly, so this must
// be the very float the game starts from.
constexpr float kDefaultBestTime = 5999.999f;

// Every edge of the scene machine. A first dig that digs the whole cube passes through
// PLAYING_GAME within its one frame.
const std::set<std::pair<GameScene, GameScene>> kTransitions = {
    {GameScene::TITLE, GameScene::START_GAME},
    {GameScene::START_GAME, GameScene::PLAYING_GAME},
    {GameScene::START_GAME, GameScene::TITLE},
    {GameScene::PLAYING_GAME, GameScene::GAME_OVER},
    {GameScene::PLAYING_GAME, GameScene::CLEAR_BEFORE_RANKING},
    {GameScene::PLAYING_GAME, GameScene::TITLE},
    {GameScene::CLEAR_BEFORE_RANKING, GameScene::CLEAR_SHOW_RANKING},
    {GameScene::CLEAR_SHOW_RANKING, GameScene::TITLE},
    {GameScene::GAME_OVER, GameScene::TITLE},
    {GameScene::START_GAME, GameScene::CLEAR_BEFORE_RANKING},
};

// Selects the session call that Act makes. Main alone reads an action's button, and Panel alone
// reads its two names.
enum class Kind { Main, Panel, RankingName, RankingSend, RankingClose, AdClose, Idle };

// The defaults let a kind that needs no button be written as a kind and a weight, as in
// {Kind::Idle, 20}.
struct Action {
    Kind kind;
    // A share, not a probability: the distribution divides by the sum of the weights. They add up
    // to 100.6 now, so DIG with 12 comes up in about 12 of 100 frames.
    double weight;
    GameUIButton button = GameUIButton::BACKGROUND;
    const char* panel = "";
    const char* panelButton = "";
};

Action Main(GameUIButton button, double weight) {
    return {Kind::Main, weight, button};
}
// The members are filled by position, so the unused button has to be given to reach the two names
// after it.
Action Panel(const char* panel, const char* button, double weight) {
    return {Kind::Panel, weight, GameUIButton::BACKGROUND, panel, button};
}

// Weighted so that games get played: a finger on the play buttons most of the time, on the
// panels now and then, and every panel closed about as often as it is opened.
const std::vector<Action> kActions = {
    Main(GameUIButton::PREVIOUS_LEVEL, 3),
    Main(GameUIButton::FOLLOWING_LEVEL, 3),
    Main(GameUIButton::BACKGROUND, 10),
    Main(GameUIButton::BACK_TO_TITLE, 0.3),
    Main(GameUIButton::UP_X, 4),
    Main(GameUIButton::DOWN_X, 4),
    Main(GameUIButton::UP_Y, 4),
    Main(GameUIButton::DOWN_Y, 4),
    Main(GameUIButton::UP_Z, 4),
    Main(GameUIButton::DOWN_Z, 4),
    Main(GameUIButton::DIG, 12),
    Main(GameUIButton::FLAG, 3),
    Main(GameUIButton::ROTATE, 2),
    Main(GameUIButton::ROTATE_REVERSE, 2),
    Main(GameUIButton::SHARE_SCORE, 0.2),
    Main(GameUIButton::INFORMATION, 0.3),
    Main(GameUIButton::BGM, 0.5),
    Main(GameUIButton::SHARE_APP, 0.2),
    Main(GameUIButton::GAME_RECORD, 0.3),
    Main(GameUIButton::REVIEW, 0.3),
    Main(GameUIButton::SHOW_RULE, 0.3),
    Panel("Information", "PRIVACY_POLICY", 0.3),
    Panel("Information", "BACKGROUND", 2),
    Panel("ShowRule", "BACKGROUND", 2),
    Panel("GameReview", "BACKGROUND", 2),
    Panel("GameReview", "RATE_APP", 0.3),
    Panel("GameReview", "REPORT_BUG", 0.3),
    Panel("GameRecord", "BACKGROUND", 2),
    Panel("GameRecord", "DELETE_RECORD", 0.5),
    Panel("GameRecord", "DELETE_OK", 0.3),
    Panel("GameRecord", "DELETE_CANCEL", 0.5),
    {Kind::RankingName, 1},
    {Kind::RankingSend, 2},
    {Kind::RankingClose, 3},
    {Kind::AdClose, 3},
    {Kind::Idle, 20},
};

// The number drawn is used as an index into kActions, so the weights must stay in the order of
// that list.
std::discrete_distribution<std::size_t> ActionChoice() {
    std::vector<double> weights;
    for (const Action& action : kActions)
        weights.push_back(action.weight);
    return std::discrete_distribution<std::size_t>(weights.begin(), weights.end());
}

// Edges of what can be typed as a name: nothing, plain letters, multi-byte characters, 200
// characters, and a quote that would end an SQL string put together by hand.
const std::vector<std::string> kNames = {"", "Ada", "ぷれいやー", std::string(200, 'x'), "'); DROP TABLE x; --"};

// What the game's saved statistics should read, worked out from the scene changes and not from the
// game's own counters. Each array has one entry per level, found with Index. A fresh value is also
// the state after the records are deleted.
struct Statistics {
    std::array<int, 4> wins{};
    std::array<int, 4> losses{};
    std::array<int, 4> quits{};
    // All four are spelled out because a single initializer would leave the other three at 0, a
    // time no clear could beat.
    std::array<float, 4> best{kDefaultBestTime, kDefaultBestTime, kDefaultBestTime, kDefaultBestTime};
};

// Totals over all levels for the summary at the end. Deleting the records resets the Statistics
// but not these.
struct Figures {
    long frames = 0;
    int presses = 0;
    int wins = 0;
    int losses = 0;
    int quits = 0;
    int deletions = 0;
    int interstitialsClosed = 0;
};

// The arrays hold Easy, Normal, Hard and Expert in that order, so the enum's values must run from
// 0 to 3 the same way.
std::size_t Index(GameLevel level) {
    return static_cast<std::size_t>(level);
}

// Plays a session and keeps its own account of it. Each step compares the game's singletons with
// what the step before left in scene_, level_, held_ and expected_.
class Monkey {
public:
    // One seed feeds both the monkey's choices and the session, so a failure at some frame number
    // can be played again.
    explicit Monkey(std::uint64_t seed) : random_(seed) {
        SessionOptions options;
        options.seed = seed;
        session_ = std::make_unique<HeadlessSession>(options, Settings());
        // Scene and level are read after this first frame, so the first step is compared with a
        // game already running.
        session_->Frame(kFrame);
        const auto& config = *AnimationConfig::Instance();
        // The shutter moves twice with one wait between, so the move time counts double.
        const float shutter = 2 * config.ShutterMoveDuration + config.ShutterWaitDuration;
        const float fade = config.InformationCanvasFadeDuration;
        // The order must be that of the flags in CheckFlags, since bounds_[i] limits flag i. The
        // last three are canvases that share one fade time.
        bounds_ = {2 * config.SwitchLevelAnimationDuration, shutter, config.FieldRotate90Duration, fade, fade, fade};
        scene_ = Scene();
        level_ = CurrentLevelManager::Instance()->CurrentLevel;
    }

    // One frame: a random press, or none; then every rule.
    void Step() {
        Act();
        ++figures_.frames;
        // This check goes first: it moves scene_ and level_ on to this frame and books finished
        // games in expected_, and the checks of the board and the statistics read them.
        CheckScene();
        CheckFlags();
        CheckBoard();
        CheckStatistics();
    }

    const Figures& Counted() const { return figures_; }
    std::array<float, 6> LongestFlags() const { return longest_; }

private:
    static GameScene Scene() { return CurrentSceneManager::Instance()->CurrentScene; }

    // Turns one drawn action into a session call. A call that returns false was not taken, for
    // instance a button of a panel that is not open, and is no error.
    void Act() {
        const Action& action = kActions[pick_(random_)];
        bool pressed = false;
        switch (action.kind) {
            case Kind::Main:
                pressed = session_->Press(action.button);
                break;
            case Kind::Panel:
                pressed = session_->PressPanel(action.panel, action.panelButton);
                // Only an accepted DELETE_OK empties the expected statistics. The string_view
                // makes this a comparison of text; two plain char pointers would compare
                // addresses.
                if (pressed && std::string_view(action.panelButton) == "DELETE_OK") Delete();
                break;
            case Kind::RankingName:
                pressed = session_->TypeRankingName(kNames[Pick(kNames.size())]);
                break;
            case Kind::RankingSend:
                pressed = session_->PressRankingSend();
                break;
            case Kind::RankingClose:
                pressed = session_->PressRankingClose();
                break;
            case Kind::AdClose:
                pressed = session_->CloseInterstitial();
                // A bool adds 0 or 1, so a refused press counts nothing.
                figures_.interstitialsClosed += pressed;
                break;
            case Kind::Idle:
                break;
        }
        figures_.presses += pressed;
        // Idle and refused presses still let a frame pass. A press that was taken gets no Frame
        // call from here.
        if (!pressed) session_->Frame(kFrame);
    }

    // Both ends of the range are included, hence the minus one. The count must be at least 1, as 0
    // would wrap round to a huge upper end.
    std::size_t Pick(std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(random_); }

    void Delete() {
        expected_ = Statistics{};
        ++figures_.deletions;
    }

    // Compares the scene and level with those of the step before. It sees only where a step ends,
    // so a scene passed through within one step shows as a direct edge.
    void CheckScene() {
        const GameScene scene = Scene();
        const GameLevel level = CurrentLevelManager::Instance()->CurrentLevel;
        if (scene != scene_) {
            // A failed ASSERT leaves only this method. The remaining checks of the step still run,
            // and the loop in the test then stops.
            ASSERT_TRUE(kTransitions.contains({scene_, scene}))
                << "frame " << figures_.frames << ": " << EnumName(scene_) << " to " << EnumName(scene);
            // Must run before scene_ moves on, because Count tells a quit by the scene that was
            // left.
            Count(scene);
        }
        if (level != level_) {
            // Both the old and the new scene must be the title, so a level change in the very
            // frame that leaves or reaches it fails too.
            ASSERT_TRUE(scene_ == GameScene::TITLE && scene == GameScene::TITLE)
                << "frame " << figures_.frames << ": the level changed in " << EnumName(scene);
        }
        scene_ = scene;
        level_ = level;
    }

    // Books the game that ended on entering this scene, under level_, the level of the step
    // before. Scenes that end no game fall through and change nothing.
    void Count(GameScene scene) {
        const std::size_t level = Index(level_);
        if (scene == GameScene::GAME_OVER) {
            ++expected_.losses[level];
            ++figures_.losses;
        } else if (scene == GameScene::CLEAR_BEFORE_RANKING) {
            ++expected_.wins[level];
            ++figures_.wins;
            // The result line reads a clear that the ranking refuses as luck, which holds only
            // because no clear comes without a dig.
            EXPECT_GE(GameDigSumManager::Instance()->DigSum, 1) << "frame " << figures_.frames;
            const double time = GameTimeManager::Instance()->GetTimeScore().TotalSeconds();
            // A clear with a single dig is a win but sets no best time. With the best at 5999.999,
            // a clear in 42.5 s after two digs makes it 42.5, and a second one in 42.5 s changes
            // nothing.
            if (GameDigSumManager::Instance()->DigSum >= 2 && time < static_cast<double>(expected_.best[level])) {
                // Narrowed to float as the game's best times are, since the two are later compared
                // for equality.
                expected_.best[level] = static_cast<float>(time);
            }
        } else if (scene == GameScene::TITLE && scene_ == GameScene::PLAYING_GAME) {
            // Only a return from PLAYING_GAME is a quit. Going back from START_GAME, before the
            // first dig, counts nothing.
            ++expected_.quits[level];
            ++figures_.quits;
        }
    }

    // Catches an animation flag that never clears, by timing how long each stays set without a
    // break.
    void CheckFlags() {
        const auto& flags = *AnimatingStateManager::Instance();
        const std::array<bool, 6> set = {flags.ChangeLevelAnimating,           flags.EnterStageAnimating,
                                         flags.FieldRotateAnimating,           flags.EnterInformationCanvasAnimating,
                                         flags.EnterGameRecordCanvasAnimating, flags.EnterGameReviewCanvasAnimating};
        for (std::size_t i = 0; i < set.size(); ++i) {
            // One clear frame sets the time back to 0. A flag seen set for three frames stands at
            // 0.05 s, and two animations with no clear frame between them count as one.
            held_[i] = set[i] ? held_[i] + kFrame : 0.0f;
            longest_[i] = std::max(longest_[i], held_[i]);
            // Besides the four frames, the slack holds 0.0001 s for the rounding of the many float
            // additions.
            ASSERT_LE(held_[i], bounds_[i] + kSlack)
                << "frame " << figures_.frames << ": flag " << i << " held too long";
        }
    }

    // Checks the cursor, then the mines against the dug cells. It relies on scene_ being this
    // frame's scene already.
    void CheckBoard() {
        const auto& states = CurrentMineFieldManager::Instance()->mineFieldCurrentStatesMap;
        const auto& mines = MinesPositionManager::Instance()->answerMinesMap;
        const auto& cursor = *CurrentCursorManager::Instance();
        ASSERT_TRUE(states.Contains(cursor.pointX, cursor.pointY, cursor.pointZ))
            << "frame " << figures_.frames << ": cursor outside the cube";
        // Without laid mines there is no answer to compare the cells with.
        if (mines.Empty()) return;
        if (mines.GetLength(0) != states.GetLength(0)) {
            // The state map is renewed on entering a stage, the mines only at its first dig, so
            // the two differ from the entry until that dig, and after a quit before it.
            ASSERT_TRUE(scene_ == GameScene::START_GAME || scene_ == GameScene::TITLE)
                << "frame " << figures_.frames << ": a board of two sizes in " << EnumName(scene_);
            return;
        }
        // One loop walks both maps by pointer, so equal sizes are needed: the return above keeps
        // state from running past its end.
        const MineFieldCurrentState* state = states.begin();
        for (const bool* mine = mines.begin(); mine != mines.end(); ++mine, ++state) {
            const bool dugMine = *mine && *state == MineFieldCurrentState::DIGGED;
            // This leaves PLAYING_GAME and the two clear scenes as the places where a dug mine
            // fails the test.
            ASSERT_TRUE(!dugMine || scene_ == GameScene::GAME_OVER || scene_ == GameScene::TITLE ||
                        scene_ == GameScene::START_GAME)
                << "frame " << figures_.frames << ": a dug cell holds a mine in " << EnumName(scene_);
        }
    }

    // Compares all four levels each step, so a game booked under the wrong level is caught as well
    // as one missed or booked twice.
    void CheckStatistics() {
        const auto& results = *GameResultsManager::Instance();
        // An abandoned game counts when the quit is accepted; the scene follows after the shutter.
        const bool quitting =
            scene_ == GameScene::PLAYING_GAME && AnimatingStateManager::Instance()->EnterStageAnimating;
        const std::array<int, 4> wins = {results.winSum_Easy, results.winSum_Normal, results.winSum_Hard,
                                         results.winSum_Expert};
        const std::array<int, 4> losses = {results.loseSum_Easy, results.loseSum_Normal, results.loseSum_Hard,
                                           results.loseSum_Expert};
        const std::array<int, 4> quits = {results.quitSum_Easy, results.quitSum_Normal, results.quitSum_Hard,
                                          results.quitSum_Expert};
        const std::array<float, 4> best = {results.bestTime_Easy, results.bestTime_Normal, results.bestTime_Hard,
                                           results.bestTime_Expert};
        std::array<int, 4> expectedQuits = expected_.quits;
        // Added to a copy, because Count books the quit itself once the title comes. With 2 quits
        // so far, 3 are expected during the shutter through this line, and 3 afterwards through
        // Count.
        expectedQuits[Index(level_)] += quitting;
        ASSERT_EQ(wins, expected_.wins) << "frame " << figures_.frames;
        ASSERT_EQ(losses, expected_.losses) << "frame " << figures_.frames;
        ASSERT_EQ(quits, expectedQuits) << "frame " << figures_.frames;
        ASSERT_EQ(best, expected_.best) << "frame " << figures_.frames;
    }

    std::mt19937_64 random_;
    std::discrete_distribution<std::size_t> pick_ = ActionChoice();
    std::unique_ptr<HeadlessSession> session_;
    std::array<float, 6> bounds_{};
    // Seconds each flag has been set without a break, in the order of bounds_.
    std::array<float, 6> held_{};
    std::array<float, 6> longest_{};
    // Scene and level as the last step left them; within a step they are the old values until
    // CheckScene ends.
    GameScene scene_ = GameScene::TITLE;
    GameLevel level_ = GameLevel::EASY;
    Statistics expected_;
    Figures figures_;
};

// Text that is no number reads as 0. Then no frame runs, and the test fails on its count of wins.
long FramesToSoak() {
    const char* frames = std::getenv("VOXTRENCH_MONKEY_FRAMES");
    return frames != nullptr ? std::atol(frames) : kDefaultFrames;
}

TEST(MonkeySoakTest, RandomPressesKeepEveryRuleOfTheGame) {
    Monkey monkey(20240611);
    const long frames = FramesToSoak();
    // The ASSERTs inside Step cannot end the test from there, so the loop asks for a fatal failure
    // itself and stops at the first bad frame.
    for (long i = 0; i < frames && !::testing::Test::HasFatalFailure(); ++i)
        monkey.Step();
    const Figures& counted = monkey.Counted();
    std::cout << counted.frames << " frames, " << counted.presses << " presses, " << counted.wins << " won, "
              << counted.losses << " lost, " << counted.quits << " abandoned, " << counted.deletions << " deletions, "
              << counted.interstitialsClosed << " interstitials closed\n";
    std::cout << "longest flags (s):";
    for (const float held : monkey.LongestFlags())
        std::cout << " " << held;
    std::cout << "\n";
    // Guards the soak itself: if no game were ever won or lost, the rules about results would have
    // passed without being tried.
    EXPECT_GT(counted.wins, 0) << "the monkey should win now and then";
    EXPECT_GT(counted.losses, 0);
}

}  // namespace
}  // namespace voxtrench
