/*
 * Wins a game, sends its time from the ranking screen and checks the places where the entry should
 * arrive: the object store, the preferences and the rows on the screen. Set-up already clears one
 * EASY game and waits for the send button, so a test begins with an open screen from which nothing
 * was sent. ClearAgain goes back through the title and wins once more, which shows what one send
 * leaves behind for the next. The name cases take the same path to pin down how typed text is
 * cleaned and cut.
 */
#include <ostream>
#include <string>
#include <vector>

#include "core/GameDigSumManager.hpp"
#include "core/GameTimeManager.hpp"
#include "engine/Log.hpp"
#include "engine/Runtime.hpp"
#include "engine/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/TextInputField.hpp"
#include "services/RankingNode.hpp"
#include "services/RankingSceneManager.hpp"
#include "support/GameSession.hpp"

namespace voxtrench::testing {
namespace {

constexpr const char* kEasyBoard = "Ranking_Easy";
// The preference key holds the id of the newest entry sent from this device. It contains the
// board's name, so it belongs to that board alone.
constexpr const char* kEasyIdKey = "board_Ranking_Easy_objectId";

// One line of the board as the texts on the screen, so even the rank is compared as a string.
struct Row {
    std::string rank;
    std::string name;
    std::string score;
};

// A cleared game at EASY and its ranking screen, ready to send.
class RankingFlowTest : public GameSession {
protected:
    // The base set-up must come first, since it provides the session the other steps play in. A
    // fatal failure in here makes gtest skip the test body, so tests may use Ranking() without
    // checking it for null.
    void SetUp() override {
        GameSession::SetUp();
        EnterStage();
        ClearToRanking();
    }

    void ClearToRanking() {
        PlayToClear();
        ASSERT_GE(GameDigSumManager::Instance()->DigSum, 2) << "a single dig opens no ranking";
        // Read as soon as the game is won, to be compared with the stored score later.
        clearTicks = GameTimeManager::Instance()->GetTimeScore().ticks;
        // The ranking opens about a second after the clear, so a shorter wait would still find the
        // scene before it.
        Wait(1.1);
        ASSERT_EQ(Scene(), GameScene::CLEAR_SHOW_RANKING);
        ASSERT_NE(Ranking(), nullptr);
        ASSERT_TRUE(WaitUntilReady());
    }
    // Another game at the same level, won.
    void ClearAgain() {
        BackToTitle();
        EnterAgain();
        ClearToRanking();
    }

    // Looked up on each call, so no pointer to a manager is held while ClearAgain leaves the
    // screen and opens it again.
    RankingSceneManager* Ranking() const { return session->Runtime().FindComponent<RankingSceneManager>(); }
    bool WaitUntilReady() {
        // Gives the button at most 30 frames and stops at the first one where it can be pressed.
        // The return value tells a ready button from a timeout.
        for (int i = 0; i < 30 && !Ranking()->sendScoreButton->interactable; ++i)
            Frames(1);
        return Ranking()->sendScoreButton->interactable;
    }
    std::string NameField() const { return Ranking()->nameInputField->Text(); }
    void Send() {
        ASSERT_TRUE(session->PressRankingSend());
        // The send and the redrawn board need some frames, and the tests read both right after
        // this.
        Frames(10);
    }
    std::vector<Row> Rows() const {
        std::vector<Row> rows;
        for (const auto& child : Ranking()->scrollViewContent->LiveChildren()) {
            // Children without a RankingNode are passed over, so the row saying that nothing was
            // found does not count as an entry.
            if (const auto* row = child->GetComponent<RankingNode>()) {
                rows.push_back({row->NoText->text, row->NameText->text, row->ScoreText->text});
            }
        }
        return rows;
    }
    std::string KeptId() { return session->Platform().Preferences().GetString(kEasyIdKey); }

    std::int64_t clearTicks = 0;
    engine::LogCapture quietLog;
};

TEST_F(RankingFlowTest, ASendStoresTheNameAndTheClearTimeInTicks) {
    EXPECT_EQ(NameField(), "") << "no name was ever sent from this device";
    EXPECT_FALSE(session->Platform().Preferences().HasKey(kEasyIdKey));
    ASSERT_TRUE(session->TypeRankingName("Mika"));
    Send();

    const auto stored = StoredObjects(kEasyBoard);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].GetText("name"), "Mika");
    // The score is stored as the text of a tick count, with 10,000 ticks to the millisecond: a
    // clear in 12.345 seconds would be stored as 123450000.
    EXPECT_EQ(stored[0].GetText("score"), std::to_string(clearTicks));
    EXPECT_EQ(clearTicks % 10'000, 0) << "whole milliseconds";
    EXPECT_FALSE(stored[0].ObjectId().empty());
    EXPECT_EQ(KeptId(), stored[0].ObjectId());

    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].rank, "1");
    EXPECT_EQ(rows[0].name, "Mika");
    EXPECT_NE(rows[0].score, "Error");
    EXPECT_FALSE(Ranking()->sendScoreButton->interactable) << "one send per opening";
    EXPECT_TRUE(StoredObjects("Ranking_Normal").empty());
}

TEST_F(RankingFlowTest, OneScreenSendsOnce) {
    Send();
    // The result of this press is left unchecked, because a refused press is fine here. The direct
    // call that follows goes round the button, so the manager itself must refuse a second send.
    session->PressRankingSend();
    Ranking()->SendScore();
    Frames(10);
    EXPECT_EQ(StoredObjects(kEasyBoard).size(), 1u);
}

TEST_F(RankingFlowTest, TheNextClearReadsTheNameBackAndAddsAnEntry) {
    ASSERT_TRUE(session->TypeRankingName("Mika"));
    Send();
    const std::string firstId = KeptId();

    ClearAgain();
    // Nothing is typed on this screen, so the second send stores the name that was read back.
    EXPECT_EQ(NameField(), "Mika");
    Send();
    const auto stored = StoredObjects(kEasyBoard);
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].GetText("name"), "Mika");
    EXPECT_EQ(stored[1].GetText("name"), "Mika");
    EXPECT_NE(KeptId(), firstId) << "the kept id names the newest entry";
    // Either position is accepted, so the test does not depend on the order in which the store
    // lists its entries.
    EXPECT_TRUE(KeptId() == stored[0].ObjectId() || KeptId() == stored[1].ObjectId());
    EXPECT_EQ(Rows().size(), 2u);
}

TEST_F(RankingFlowTest, AnotherLevelsBoardKeepsItsOwnName) {
    ASSERT_TRUE(session->TypeRankingName("Mika"));
    Send();
    BackToTitle();
    // Changes the level from the title, so the next clear opens a board to which nothing was sent.
    ASSERT_TRUE(Press(GameUIButton::FOLLOWING_LEVEL));
    Wait(0.7);
    EnterAgain();
    ClearToRanking();
    EXPECT_EQ(NameField(), "");
    EXPECT_TRUE(Rows().empty()) << "only the not-found row";
}

std::string Repeat(const std::string& text, int times) {
    std::string repeated;
    for (int i = 0; i < times; ++i)
        repeated += text;
    return repeated;
}

// The label becomes part of the test's name, so it must be unique and made of letters and digits.
struct NameCase {
    const char* label;
    std::string typed;
    std::string stored;
};

// gtest prints a failing case through this. The label stands in for the name, whose bytes may be
// control characters or broken UTF-8.
void PrintTo(const NameCase& name, std::ostream* out) {
    *out << name.label;
}

// Two limits meet here: twelve characters as the eye counts them, and 256 bytes. Thirteen flags of
// 8 bytes are only 104 bytes, so the count cuts them to twelve, while eleven family emoji would be
// 275 bytes, so the bytes cut those to ten. Cleaning removes single characters and not whole
// sequences: of an escape sequence only the escape itself goes and "[2J" stays.
const NameCase kNames[] = {
    {"Empty", "", "No Name"},
    {"ControlCharacters", "Ab\x01\x1b[2J\r\nC\t", "Ab[2JC"},
    {"OnlyControlCharacters", "\n\t\x7f", "No Name"},
    {"VeryLong", std::string(300, 'Z'), std::string(12, 'Z')},
    {"AccentsCountAsLetters", "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9",
     "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"},
    {"BrokenBytes", "\xff\xfeOK\xc3", "OK"},
    // Counted as the eye counts them, and never cut inside a character.
    {"TwelveCharactersStayWhole", "TwelveLetter", "TwelveLetter"},
    {"ThirteenLoseTheLast", "ThirteenChars", "ThirteenChar"},
    // Twenty-five bytes each: ten fit in the 256 bytes a name may have.
    {"FamilyEmojiJoinedByZwj", Repeat("\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466", 13),
     Repeat("\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466", 10)},
    {"SkinToneAndGenderSequence", "\U0001F937\U0001F3FD\u200D\u2640\uFE0F" + std::string(12, 'x'),
     "\U0001F937\U0001F3FD\u200D\u2640\uFE0F" + std::string(11, 'x')},
    {"Flags", Repeat("\U0001F1EF\U0001F1F5", 13), Repeat("\U0001F1EF\U0001F1F5", 12)},
    {"CombiningMarks", Repeat("e\u0301\u0323", 13), Repeat("e\u0301\u0323", 12)},
    {"HangulJamo", Repeat("\u1100\u1161\u11A8", 13), Repeat("\u1100\u1161\u11A8", 12)},
    {"Cjk", "\u6F22\u5B57\u304B\u306A\u30AB\u30CA\uD55C\uAD6D\uC5B4\u65E5\u672C\u8A9E\u3002",
     "\u6F22\u5B57\u304B\u306A\u30AB\u30CA\uD55C\uAD6D\uC5B4\u65E5\u672C\u8A9E"},
    // A name that shows nothing would be a blank row.
    {"OnlySpaces", "   \u3000\u00A0", "No Name"},
    {"OnlyInvisible", "\u200B\u200C\u200D\u2060\uFEFF\u00AD\u3164\uFE0F", "No Name"},
    {"OnlyDirectionMarks", "\u202E\u2066\u200F\u061C", "No Name"},
    // Direction characters would turn the text around the name; the invisible rest shows nothing.
    {"InvisibleAroundALetter", "\u200B\u202Ea\u2069", "\u200Ba"},
};

class RankingNameTest : public RankingFlowTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(RankingNameTest, IsStoredCleanedAndReadBackAsStored) {
    ASSERT_TRUE(session->TypeRankingName(GetParam().typed));
    Send();
    const auto stored = StoredObjects(kEasyBoard);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].GetText("name"), GetParam().stored);
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_EQ(Rows()[0].name, GetParam().stored);

    // The next screen must offer the cleaned name and not the typed one; where nothing usable was
    // typed, that is "No Name".
    ClearAgain();
    EXPECT_EQ(NameField(), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(EachName, RankingNameTest, ::testing::ValuesIn(kNames),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace voxtrench::testing
