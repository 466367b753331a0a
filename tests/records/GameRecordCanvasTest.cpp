/*
 * Checks what the game record panel shows for each level and how its delete question behaves.
 * Results are booked through the results object or written straight into its fields, the facade is
 * asked to show or refresh, and texts and button states are then read back from the panel's nodes.
 * The labels are a copy taken at opening or refresh, so a changed result stays unseen until one of
 * these is called.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "records/GameRecordCanvas/GameRecordCanvasNames.hpp"
#include "support/PanelsFixture.hpp"

namespace voxtrench {
namespace {

class GameRecordCanvasTest : public testing::PanelsFixture {
protected:
    // The five texts of one level, in the order in which Level fills them. The defaulted
    // comparison lets a whole row be checked in one step.
    struct Shown {
        std::string trySum, winSum, loseSum, quitSum, bestTime;
        friend bool operator==(const Shown&, const Shown&) = default;
    };

    Shown Level(const std::string& suffix) const {
        // The parentheses make a std::string of the suffix first, so a plain character constant
        // can stand to the left of the plus.
        return {Text(GameRecordCanvas::kTrySumTextName + ("_" + suffix)),
                Text(GameRecordCanvas::kWinSumTextName + ("_" + suffix)),
                Text(GameRecordCanvas::kLoseSumTextName + ("_" + suffix)),
                Text(GameRecordCanvas::kQuitSumTextName + ("_" + suffix)),
                Text(GameRecordCanvas::kBestTimeTextName + ("_" + suffix))};
    }

    GameRecordCanvas::GameRecordCanvasFacade& Facade() const { return *context->facades.gameRecordCanvasFacade; }
    // ActiveSelf is the node's own switch, so the buttons can still be asked about while the
    // closed panel hides them.
    bool Shows(const char* node) const { return Panel(GameRecordCanvas::kPanelName).FindDeep(node)->ActiveSelf(); }
    // Asking and Confirming are not opposites: each checks all four nodes, so a row left half
    // switched satisfies neither.
    bool Asking() const {
        return Shows(GameRecordCanvas::kDeleteRecordButtonName) && !Shows(GameRecordCanvas::kAreYouSureLabelName) &&
               !Shows(GameRecordCanvas::kDeleteOKButtonName) && !Shows(GameRecordCanvas::kCancelButtonName);
    }
    bool Confirming() const {
        return !Shows(GameRecordCanvas::kDeleteRecordButtonName) && Shows(GameRecordCanvas::kAreYouSureLabelName) &&
               Shows(GameRecordCanvas::kDeleteOKButtonName) && Shows(GameRecordCanvas::kCancelButtonName);
    }

    const Shown kEmpty{"( TRY : 0 )", "0", "0", "0", "99:59:999"};
    const char* const kSuffixes[4] = {"Easy", "Normal", "Hard", "Expert"};
};

TEST_F(GameRecordCanvasTest, FirstRunShowsNothingPlayedAtEveryLevel) {
    Facade().ShowGameRecord();
    for (const char* suffix : kSuffixes)
        EXPECT_EQ(Level(suffix), kEmpty) << suffix;
}

TEST_F(GameRecordCanvasTest, EachLevelShowsItsOwnFigures) {
    struct Case {
        const char* suffix;
        std::int32_t* win;
        std::int32_t* lose;
        std::int32_t* quit;
        float* best;
        std::int32_t w, l, q;
        float seconds;
        // Tries are win + lose + quit: 3 + 1 + 2 = 6 for Easy, and 3 * 2147483647 = 6442450941 for
        // Expert, which does not fit in 32 bits. Times are minutes, seconds and milliseconds:
        // 83.456 gives 01:23:456, and 3600.5 gives 60:00:500 with no hours split off.
        Shown shown;
    };
    GameResultsManager& r = *results;
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    const Case cases[] = {
        {"Easy",
         &r.winSum_Easy,
         &r.loseSum_Easy,
         &r.quitSum_Easy,
         &r.bestTime_Easy,
         3,
         1,
         2,
         83.456f,
         {"( TRY : 6 )", "3", "1", "2", "01:23:456"}},
        {"Normal",
         &r.winSum_Normal,
         &r.loseSum_Normal,
         &r.quitSum_Normal,
         &r.bestTime_Normal,
         1,
         0,
         0,
         5.0f,
         {"( TRY : 1 )", "1", "0", "0", "00:05:000"}},
        {"Hard",
         &r.winSum_Hard,
         &r.loseSum_Hard,
         &r.quitSum_Hard,
         &r.bestTime_Hard,
         0,
         12,
         0,
         GameResultsManager::kDefaultBestTime,
         {"( TRY : 12 )", "0", "12", "0", "99:59:999"}},
        // Counts near their limit still add up to the right number of tries.
        {"Expert",
         &r.winSum_Expert,
         &r.loseSum_Expert,
         &r.quitSum_Expert,
         &r.bestTime_Expert,
         kMax,
         kMax,
         kMax,
         3600.5f,
         {"( TRY : 6442450941 )", "2147483647", "2147483647", "2147483647", "60:00:500"}},
    };
    for (const Case& c : cases) {
        *c.win = c.w;
        *c.lose = c.l;
        *c.quit = c.q;
        *c.best = c.seconds;
        Facade().ShowGameRecord();
        EXPECT_EQ(Level(c.suffix), c.shown) << c.suffix;
    }
    // Filled in reverse, each level still shows what is its own.
    for (const Case& c : cases)
        EXPECT_EQ(Level(c.suffix), c.shown) << c.suffix;
}

TEST_F(GameRecordCanvasTest, FiguresAreThoseOfTheMomentOfOpeningUntilRefreshed) {
    Facade().ShowGameRecord();
    results->Win();
    EXPECT_EQ(Level("Easy"), kEmpty);
    Facade().RefleshText();
    EXPECT_EQ(Level("Easy").winSum, "1");
}

TEST_F(GameRecordCanvasTest, ThePanelOpensAskingEvenIfClosedWhileConfirming) {
    Facade().ShowGameRecord();
    EXPECT_TRUE(Asking());
    Run(1.0f);
    Facade().DisplayConfirmMessage();
    EXPECT_TRUE(Confirming());
    Facade().CloseGameRecordCanvas();
    Run(1.0f);
    EXPECT_FALSE(Panel(GameRecordCanvas::kPanelName).ActiveSelf());
    EXPECT_TRUE(Confirming());
    // Closing has left the row on the confirmation, so it is the opening that must set it back.
    Facade().ShowGameRecord();
    EXPECT_TRUE(Asking());
}

TEST_F(GameRecordCanvasTest, CancellingTakesTheQuestionAwayAndKeepsTheRecords) {
    results->Lose();
    Facade().ShowGameRecord();
    Run(1.0f);
    Facade().DisplayConfirmMessage();
    Facade().DeleteConfirmMessage();
    EXPECT_TRUE(Asking());
    EXPECT_EQ(results->loseSum_Easy, 1);
    EXPECT_EQ(store.GetInt("LoseSum_Easy"), 1);
}

// What the director does on DELETE_OK: the records go, the row asks again, the zeros show at once.
TEST_F(GameRecordCanvasTest, ConfirmedDeletionEmptiesTheStoreAndShowsZerosWhileOpen) {
    // Set before the results are booked, because Win and Quit count for the current level and the
    // win takes 42 s as Hard's best time.
    CurrentLevelManager::Instance()->CurrentLevel = GameLevel::HARD;
    GameDigSumManager::Instance()->DigSum = 3;
    GameTimeManager::Instance()->passedTime = 42.0f;
    results->Win();
    results->Quit();
    Facade().ShowGameRecord();
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(Level("Hard"), (Shown{"( TRY : 2 )", "1", "0", "1", "00:42:000"}));
    Run(1.2f);
    Facade().DisplayConfirmMessage();

    // The labels keep their old figures until RefleshText, so it has to come after the deletion.
    // DeleteConfirmMessage switches the row back and leaves the records as they are.
    results->DeleteRecords();
    Facade().DeleteConfirmMessage();
    Facade().RefleshText();

    for (const char* suffix : kSuffixes) {
        EXPECT_EQ(Level(suffix), kEmpty) << suffix;
        // A default of -1 tells a stored 0 from a missing key, so the zeros must really be in the
        // store.
        EXPECT_EQ(store.GetInt(std::string("WinSum_") + suffix, -1), 0) << suffix;
        EXPECT_EQ(store.GetInt(std::string("QuitSum_") + suffix, -1), 0) << suffix;
        EXPECT_EQ(store.GetFloat(std::string("BestTime_") + suffix), GameResultsManager::kDefaultBestTime) << suffix;
    }
    EXPECT_TRUE(Asking());
    EXPECT_TRUE(Panel(GameRecordCanvas::kPanelName).ActiveSelf());
    EXPECT_EQ(Alpha(GameRecordCanvas::kPanelName), 1.0f);
}

}  // namespace
}  // namespace voxtrench
