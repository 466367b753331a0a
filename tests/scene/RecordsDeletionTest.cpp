/*
 * Checks the records panel's statistics and the two-step deletion that clears them. The fixture
 * plays one lost and one won game, so that there is something to erase, and opens the panel. The
 * panel is either asking, with only the delete button, or confirming, with the question and its
 * two answers. Statistics are checked in the preferences and in the labels together, so the two
 * cannot drift apart unnoticed.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/Log.hpp"
#include "records/GameRecordCanvas/GameRecordCanvasNames.hpp"
#include "support/GameSession.hpp"

namespace voxtrench::testing {
namespace {

// In seconds, the value standing for no best time: 99 minutes are 5940 s, and 59.999 s more give
// the "99:59:999" on the label.
constexpr float kNoBestTime = 5999.999f;

// A lost and a won game at EASY, then the records panel opened and its fade waited out.
class RecordsDeletionTest : public GameSession {
protected:
    void SetUp() override {
        GameSession::SetUp();
        EnterStage();
        PlayToLoss();
        BackToTitle();
        EnterAgain();
        PlayToClear();
        BackToTitle();
        ASSERT_TRUE(Press(GameUIButton::GAME_RECORD));
        Wait(1.1);
        // Discards the sounds of the games and of opening the panel, so Played sees only later
        // ones.
        TakePlays();
    }

    PreferencesStore& Preferences() { return session->Platform().Preferences(); }
    // Looks at all four nodes. In a mixed state both this and Asking are false, so a check for one
    // says more than a check against the other.
    bool Confirming() const {
        return !FindNode(GameRecordCanvas::kDeleteRecordButtonName)->ActiveSelf() &&
               FindNode(GameRecordCanvas::kAreYouSureLabelName)->ActiveSelf() &&
               FindNode(GameRecordCanvas::kDeleteOKButtonName)->ActiveSelf() &&
               FindNode(GameRecordCanvas::kCancelButtonName)->ActiveSelf();
    }
    bool Asking() const {
        return FindNode(GameRecordCanvas::kDeleteRecordButtonName)->ActiveSelf() &&
               !FindNode(GameRecordCanvas::kAreYouSureLabelName)->ActiveSelf() &&
               !FindNode(GameRecordCanvas::kDeleteOKButtonName)->ActiveSelf() &&
               !FindNode(GameRecordCanvas::kCancelButtonName)->ActiveSelf();
    }
    // Empties the sound list as it looks, so it can be asked about only one clip for each press.
    bool Played(const char* clip) {
        const auto plays = TakePlays();
        return std::find(plays.begin(), plays.end(), clip) != plays.end();
    }
    void ExpectEasyStatistics(int wins, int losses) {
        // The default of -1 tells a missing key from a stored 0, so after a deletion the zeros
        // must really be in the store.
        EXPECT_EQ(Preferences().GetInt("WinSum_Easy", -1), wins);
        EXPECT_EQ(Preferences().GetInt("LoseSum_Easy", -1), losses);
        EXPECT_EQ(Text(GameRecordCanvas::kWinSumTextName + std::string("_Easy")), std::to_string(wins));
        EXPECT_EQ(Text(GameRecordCanvas::kLoseSumTextName + std::string("_Easy")), std::to_string(losses));
        // Tries are wins plus losses: one of each gives "( TRY : 2 )".
        EXPECT_EQ(Text(GameRecordCanvas::kTrySumTextName + std::string("_Easy")),
                  "( TRY : " + std::to_string(wins + losses) + " )");
    }

    engine::LogCapture quietLog;
};

TEST_F(RecordsDeletionTest, ShowsTheStatisticsOfTheGamesPlayed) {
    ExpectEasyStatistics(1, 1);
    EXPECT_NE(Text(GameRecordCanvas::kBestTimeTextName + std::string("_Easy")), "99:59:999");
    EXPECT_LT(Preferences().GetFloat("BestTime_Easy"), kNoBestTime);
    EXPECT_TRUE(Asking());
}

TEST_F(RecordsDeletionTest, AConfirmedDeletionErasesTheStoreAndShowsZerosAtOnce) {
    ASSERT_TRUE(session->PressPanel("GameRecord", "DELETE_RECORD"));
    EXPECT_TRUE(Played("se_stage_select"));
    EXPECT_TRUE(Confirming());
    // The first press only asks, so nothing may have changed yet.
    ExpectEasyStatistics(1, 1);

    ASSERT_TRUE(session->PressPanel("GameRecord", "DELETE_OK"));
    EXPECT_TRUE(Played("se_game_over"));
    EXPECT_TRUE(Asking());
    EXPECT_TRUE(FindNode(GameRecordCanvas::kPanelName)->ActiveSelf()) << "the panel stays open";
    // Checked without reopening the panel, so the labels must be refreshed by the deletion itself.
    ExpectEasyStatistics(0, 0);
    // Only EASY was played, but the deletion has to leave the empty values in place for every
    // level.
    for (const char* level : {"Easy", "Normal", "Hard", "Expert"}) {
        SCOPED_TRACE(level);
        const std::string suffix = std::string("_") + level;
        EXPECT_EQ(Preferences().GetInt("QuitSum" + suffix, -1), 0);
        EXPECT_EQ(Preferences().GetFloat("BestTime" + suffix), kNoBestTime);
        EXPECT_EQ(Text(GameRecordCanvas::kTrySumTextName + suffix), "( TRY : 0 )");
        EXPECT_EQ(Text(GameRecordCanvas::kBestTimeTextName + suffix), "99:59:999");
    }
}

TEST_F(RecordsDeletionTest, ACancelledDeletionKeepsEverything) {
    ASSERT_TRUE(session->PressPanel("GameRecord", "DELETE_RECORD"));
    // Clears the delete button's sound, leaving only the cancel sound to be found.
    TakePlays();
    ASSERT_TRUE(session->PressPanel("GameRecord", "DELETE_CANCEL"));
    EXPECT_TRUE(Played("se_setting_out"));
    EXPECT_TRUE(Asking());
    EXPECT_TRUE(FindNode(GameRecordCanvas::kPanelName)->ActiveSelf());
    ExpectEasyStatistics(1, 1);
}

TEST_F(RecordsDeletionTest, TheDeleteButtonWaitsForTheFadeButTheConfirmationDoesNot) {
    ASSERT_TRUE(session->PressPanel("GameRecord", "DELETE_RECORD"));
    // The order matters: the confirmation has to be open before the background touch starts the
    // closing fade, because the delete button is refused during a fade.
    ASSERT_TRUE(session->PressPanel("GameRecord", "BACKGROUND"));
    ASSERT_TRUE(Flags().EnterGameRecordCanvasAnimating);
    ASSERT_TRUE(session->PressPanel("GameRecord", "DELETE_OK"));
    ExpectEasyStatistics(0, 0);
    EXPECT_TRUE(Asking());

    // The fade is still running here, so this press must not bring the confirmation back.
    ASSERT_TRUE(session->PressPanel("GameRecord", "DELETE_RECORD"));
    EXPECT_TRUE(Asking()) << "refused while the panel fades";
}

TEST_F(RecordsDeletionTest, ThePanelReopensAskingAfterClosingWhileConfirming) {
    ASSERT_TRUE(session->PressPanel("GameRecord", "DELETE_RECORD"));
    ASSERT_TRUE(session->PressPanel("GameRecord", "BACKGROUND"));
    Wait(1.1);
    ASSERT_FALSE(FindNode(GameRecordCanvas::kPanelName)->ActiveSelf());
    ASSERT_TRUE(Press(GameUIButton::GAME_RECORD));
    // Checked straight after the press, without waiting for the fade, so the panel must already be
    // asking when it appears.
    EXPECT_TRUE(Asking());
    ExpectEasyStatistics(1, 1);
}

}  // namespace
}  // namespace voxtrench::testing
