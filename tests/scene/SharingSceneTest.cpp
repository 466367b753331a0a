/*
 * Presses the share buttons in a running game and reads what reached the recording share sheet. A
 * score share names the level and the clear time and carries a screenshot, so it arrives some
 * frames after the press, once the new picture is there. The app share carries text alone and
 * arrives with the press itself. Both texts end with the two store pages that set-up passes in as
 * settings.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

#include "core/GameTimeManager.hpp"
#include "engine/Log.hpp"
#include "support/GameSession.hpp"

namespace voxtrench::testing {
namespace {

// The two pages differ, so a text with the links swapped would fail.
constexpr const char* kAndroidPage = "https://play.example.org/voxtrench";
constexpr const char* kIosPage = "https://apps.example.org/voxtrench";

// Minutes, seconds and milliseconds as the player reads a clear time.
std::string ClockText(std::int64_t milliseconds) {
    // For example, 83456 milliseconds give "01:23:456". Minutes do not roll over into hours, so a
    // full hour reads "60:00:000".
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%03lld", static_cast<long long>(milliseconds / 60000),
                  static_cast<long long>(milliseconds / 1000 % 60), static_cast<long long>(milliseconds % 1000));
    return text;
}

class SharingSceneTest : public GameSession {
protected:
    void SetUp() override {
        Start({},
              SettingsFrom(std::string("ShareUrl_Android = ") + kAndroidPage + "\nShareUrl_IOS = " + kIosPage + "\n"));
    }

    // Returns the platform's own list by reference, so each call shows the shares made up to then.
    const std::vector<RecordingShareSheet::Attempt>& Shares() { return session->Platform().Shares().Attempts(); }
    std::filesystem::path Screenshot() { return session->Platform().System().PersistentDataPath() + "/image.png"; }
    // A tick is a ten-thousandth of a millisecond, and a remainder would be dropped.
    std::int64_t ClearMilliseconds() const { return GameTimeManager::Instance()->GetTimeScore().ticks / 10'000; }

    engine::LogCapture quietLog;
};

struct ClearCase {
    const char* label;
    GameLevel level;
    const char* levelName;
    // Shared from beneath the closed ranking screen rather than in the second before it opens.
    bool afterRanking;
};

void PrintTo(const ClearCase& clear, std::ostream* out) {
    *out << clear.label;
}

class ScoreShareTest : public SharingSceneTest, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(ScoreShareTest, NamesTheLevelAndTheClearTimeWithAFreshScreenshot) {
    EnterStage(GetParam().level);
    PlayToClear();
    // Taken right after the win, before the waits below, and compared with the shared text at the
    // end.
    const std::int64_t clearTime = ClearMilliseconds();
    // The ranking has opened by the end of the wait. Closing it leaves the game in the same scene,
    // with the share button within reach again.
    if (GetParam().afterRanking) {
        Wait(2.0);
        ASSERT_TRUE(session->PressRankingClose());
        Frames(2);
        ASSERT_EQ(Scene(), GameScene::CLEAR_SHOW_RANKING);
    }
    // The temporary stream is destroyed at the end of this statement, so the older file is written
    // and closed before the press.
    std::ofstream(Screenshot()) << "an older screenshot";

    ASSERT_TRUE(Press(GameUIButton::SHARE_SCORE));
    // With a file already at that path, its mere presence proves nothing: a share made at once
    // would carry the old picture.
    EXPECT_TRUE(Shares().empty()) << "the older file was taken for the screenshot";
    Frames(3);
    ASSERT_EQ(Shares().size(), 1u);
    const auto& share = Shares().front();
    EXPECT_EQ(share.content.text, std::string("[VOXTRENCH] ") + GetParam().levelName +
                                      " STAGE CLEAR!! YOUR CLEAR TIME IS \"" + ClockText(clearTime) +
                                      "\" \u3010Android\u3011" + kAndroidPage + "\u3010iOS\u3011" + kIosPage);
    // Rules out a clock that never ran, for which a text of zeros would match as well.
    EXPECT_GT(clearTime, 0);
    EXPECT_TRUE(share.content.link.empty());
    EXPECT_EQ(share.content.imagePath, Screenshot().string());
    EXPECT_TRUE(share.imageExisted);

    std::ifstream file(Screenshot(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    // A PNG file starts with one byte that is not text, followed by these three letters. The older
    // file would give "n o" here.
    EXPECT_EQ(bytes.substr(1, 3), "PNG") << "the screenshot just taken, not the older file";
}

INSTANTIATE_TEST_SUITE_P(EachLevel, ScoreShareTest,
                         ::testing::Values(ClearCase{"EasyBeforeTheRanking", GameLevel::EASY, "EASY", false},
                                           ClearCase{"EasyAfterTheRanking", GameLevel::EASY, "EASY", true},
                                           ClearCase{"NormalAfterTheRanking", GameLevel::NORMAL, "NORMAL", true},
                                           ClearCase{"HardBeforeTheRanking", GameLevel::HARD, "HARD", false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(SharingSceneTest, ALostGameOffersNoScoreShare) {
    EnterStage();
    PlayToLoss();
    EXPECT_FALSE(Press(GameUIButton::SHARE_SCORE));
    // As many frames as a real score share is given, so one that was merely late would show up.
    Frames(3);
    EXPECT_TRUE(Shares().empty());
}

TEST_F(SharingSceneTest, TheAppShareTakesTheStoreLinksWhileShuttersMoveToo) {
    const std::string appText =
        std::string("[VOXTRENCH] \u3010Android\u3011") + kAndroidPage + "\u3010iOS\u3011" + kIosPage;
    // Makes sure the first press falls while the shutter still moves. The second comes at rest,
    // and the third while the shutter moves again after the press on the background.
    ASSERT_TRUE(Flags().EnterStageAnimating) << "the launch shutter";
    ASSERT_TRUE(Press(GameUIButton::SHARE_APP));
    Wait(2.0);
    ASSERT_TRUE(Press(GameUIButton::SHARE_APP));
    ASSERT_TRUE(Press(GameUIButton::BACKGROUND));
    ASSERT_TRUE(Press(GameUIButton::SHARE_APP));

    // No frames run after the last press, so the app share must reach the sheet at once.
    ASSERT_EQ(Shares().size(), 3u);
    for (const auto& share : Shares()) {
        EXPECT_EQ(share.content.text, appText);
        EXPECT_TRUE(share.content.link.empty());
        EXPECT_TRUE(share.content.imagePath.empty());
    }
}

}  // namespace
}  // namespace voxtrench::testing
