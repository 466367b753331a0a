/*
 * Takes the ranking screen from opening to closing: the board's list is read from an object store,
 * and a send saves a new object there, keeps its id locally and reads the list again. The screen
 * works over several frames, so the helpers that open it or press a button run five before the
 * test looks. What Seed stores must be there before the ranking opens, because the list is read
 * then. The tests arrange rows and failures in objects, the shared score store, and kept ids in
 * store, the local one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <stdexcept>

#include "core/GameConverter.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/PointerDispatcher.hpp"
#include "engine/ui/RectLayout.hpp"
#include "engine/ui/TextInputField.hpp"
#include "engine/ui/TextLabel.hpp"
#include "services/GameRankingFacade.hpp"
#include "services/PlayerName.hpp"
#include "services/RankingLoader.hpp"
#include "services/RankingNode.hpp"
#include "services/RankingSceneManager.hpp"
#include "services/RankingSceneName.hpp"
#include "services/ServicesFixture.hpp"

namespace voxtrench::testing {
namespace {

constexpr const char* kEasyClass = "Ranking_Easy";
// The local key holding the id of the object last sent to a board: "board_", the class name, then
// "_objectId".
constexpr const char* kEasyKey = "board_Ranking_Easy_objectId";

// One entry of the list as the player sees it. Entries that only tell a state, such as
// NotFoundNode, have empty texts.
struct Row {
    std::string node;
    std::string no;
    std::string name;
    std::string score;
    bool operator==(const Row&) const = default;
};

// GoogleTest picks this up through argument-dependent lookup, so a failed comparison of lists
// prints readable rows.
std::ostream& operator<<(std::ostream& out, const Row& row) {
    return out << row.node << "[" << row.no << "|" << row.name << "|" << row.score << "]";
}

class RankingSceneTest : public ServicesFixture {
protected:
    // A clear at `level` in `seconds` of play, counted as a win, then the ranking opened.
    void ClearAndOpen(GameLevel level, float seconds) {
        // Level and time are set before the win, because the win is counted for the current level
        // and takes this time as a possible record.
        SetLevel(level);
        GameTimeManager::Instance()->passedTime = seconds;
        GameDigSumManager::Instance()->DigSum = 2;
        results->Win();
        gameRankingFacade->ActivateRanking();
        Frames(5);
    }

    RankingSceneManager& Screen() {
        // Looked up on each call, so that it also holds after the ranking was closed and opened
        // again. The ranking has to be open.
        auto* manager = runtime.FindComponent<RankingSceneManager>();
        EXPECT_NE(manager, nullptr);
        return *manager;
    }

    bool RankingOpen() const { return runtime.FindScene(kRankingSceneName) != nullptr; }

    std::vector<Row> Rows() {
        std::vector<Row> rows;
        for (engine::Node* child : Screen().scrollViewContent->LiveChildren()) {
            Row row{child->name, {}, {}, {}};
            // An entry without a RankingNode keeps just its node name, which is how the tests
            // recognise the reading, empty and unavailable states.
            if (const auto* node = child->GetComponent<RankingNode>()) {
                row = {child->name, node->NoText->text, node->NameText->text, node->ScoreText->text};
            }
            rows.push_back(row);
        }
        return rows;
    }

    // A press where the player would touch the button, through the layering of both scenes.
    void Press(const engine::Button& button) {
        const engine::Rect rect = button.GetNode().GetComponent<engine::RectLayout>()->WorldRect();
        engine::PointerDispatcher::Press(runtime, {rect.x + rect.width / 2, rect.y + rect.height / 2});
        Frames(5);
    }

    void Close() {
        Press(*Screen().closeButton);
        // A fatal failure here leaves only this helper; the calling test goes on.
        ASSERT_FALSE(RankingOpen());
    }

    void Seed(const std::string& className, const std::string& name, double score) {
        auto object = std::make_shared<CloudObject>(className);
        object->Set("name", name);
        // Stored as a number, so that 12.5, which is no whole count of ticks, can stand for a
        // damaged entry.
        object->Set("score", score);
        objects.Save(object);
        // Polled after each save, so that objects enter the store in the order of the calls; the
        // tests with equal scores rely on it.
        objects.Poll();
    }

    // The boards show their times in the game's one time layout.
    static std::string Shown(std::int64_t milliseconds) {
        return GameConverter::ConvertToString(TimeSpan::FromMilliseconds(milliseconds));
    }
};

TEST_F(RankingSceneTest, FirstSendStoresNoNameKeepsTheIdAndListsIt) {
    // The half millisecond is cut, not rounded: 62.3455 s becomes 623450000 ticks of 100 ns, shown
    // as 01:02:345.
    ClearAndOpen(GameLevel::EASY, 62.3455f);
    RankingSceneManager& screen = Screen();
    const TimeSpan score = GameTimeManager::Instance()->GetTimeScore();
    EXPECT_EQ(screen.nameInputField->Text(), "");
    EXPECT_EQ(screen.captionLabel->text, "EASY RANKING");
    EXPECT_EQ(screen.scoreLabel->text, "01:02:345");
    // The win in ClearAndOpen made this time the record, so score and high score agree.
    EXPECT_EQ(screen.highScoreLabel->text, GameConverter::ConvertToString(results->GetBestScore()));
    EXPECT_EQ(screen.highScoreLabel->text, "01:02:345");
    EXPECT_EQ(Rows(), (std::vector<Row>{{"NotFoundNode", "", "", ""}}));
    ASSERT_TRUE(screen.sendScoreButton->interactable);

    Press(*screen.sendScoreButton);

    // The result is read only after the Poll below, since requests are not answered within the
    // call.
    const auto stored =
        objects.Find({.className = kEasyClass, .objectIdEquals = {}, .orderBy = {}, .descending = false, .limit = {}});
    objects.Poll();
    ASSERT_EQ(stored->value.size(), 1u);
    EXPECT_EQ(stored->value[0].GetText("name"), "No Name");
    // What is stored is the plain tick count as text, not the layout shown on the screen.
    EXPECT_EQ(stored->value[0].GetText("score"), "623450000");
    EXPECT_EQ(score.ticks, 623450000);
    EXPECT_EQ(store.GetString(kEasyKey), stored->value[0].ObjectId());
    EXPECT_GT(store.SaveCount(), 0);
    EXPECT_EQ(Rows(), (std::vector<Row>{{"RankingNode", "1", "No Name", "01:02:345"}}));
    EXPECT_FALSE(screen.sendScoreButton->interactable);
    EXPECT_TRUE(log.Contains(std::string(kEasyKey) + "="));
}

// The list and the header show their times as the play screen, the records and the share text
// do: minutes with the hours counted in, seconds, milliseconds; a whole day is not shown.
TEST_F(RankingSceneTest, EveryBoardWritesItsTimesInTheGamesOneLayout) {
    struct LayoutCase {
        std::int64_t ticks;
        const char* shown;
    };
    // 7'160'000 ticks are 716 ms. 36'000'000'000 are one hour, written as 60 minutes.
    // 864'000'000'000 are a whole day and vanish, so 900'000'000'000, which are 25 hours, leave
    // 60:00:000.
    const LayoutCase cases[] = {
        {0, "00:00:000"},
        {7'160'000, "00:00:716"},
        {623'450'000, "01:02:345"},
        {36'000'000'000LL, "60:00:000"},
        {TimeSpan::FromSeconds(5999.999f).ticks, "99:59:999"},
        {TimeSpan::FromSeconds(6000.0f).ticks, "100:00:000"},
        {864'000'000'000LL, "00:00:000"},
        {900'000'000'000LL, "60:00:000"},
    };
    const auto& boards = RankingLoader::Instance()->RankingBoards->items;
    ASSERT_EQ(boards.size(), 4u);
    for (const RankingInfo& board : boards) {
        for (const LayoutCase& c : cases) {
            SCOPED_TRACE(::testing::Message() << board.ClassName << " " << c.ticks);
            const auto score = board.BuildScore(std::to_string(c.ticks));
            ASSERT_NE(score, nullptr);
            EXPECT_EQ(score->TextForDisplay(), c.shown);
            EXPECT_EQ(score->TextForDisplay(), GameConverter::ConvertToString(TimeSpan{c.ticks}));
        }
    }
}

TEST_F(RankingSceneTest, TheScoreIsLoggedAsAPlainNumber) {
    ClearAndOpen(GameLevel::EASY, 0.05f);
    EXPECT_EQ(GameTimeManager::Instance()->GetTimeScore().ticks, 500000);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "500000"));
    // The shortest text of the double 500000 is 5e+05, the form the log must avoid.
    EXPECT_FALSE(log.Contains("5e+05"));
}

TEST_F(RankingSceneTest, TheNameSentLastComesBackForItsBoardOnly) {
    ClearAndOpen(GameLevel::EASY, 30.0f);
    Screen().nameInputField->Type("Alice");
    Press(*Screen().sendScoreButton);
    Close();

    // The kept id belongs to the EASY board's key, so this board has nothing to look up and the
    // field stays empty.
    ClearAndOpen(GameLevel::NORMAL, 40.0f);
    EXPECT_EQ(Screen().nameInputField->Text(), "");
    Close();

    ClearAndOpen(GameLevel::EASY, 25.0f);
    EXPECT_EQ(Screen().nameInputField->Text(), "Alice");
    // The look-up asks for the kept id as a value of the filter.
    const CloudQuery& lookUp = objects.Queries()[objects.Queries().size() - 2];
    EXPECT_EQ(lookUp.objectIdEquals, store.GetString(kEasyKey));

    Screen().nameInputField->SetText("Bob");
    Press(*Screen().sendScoreButton);
    // Every send adds an object; the kept id follows the newest.
    EXPECT_EQ(objects.Count(kEasyClass), 2u);
    EXPECT_EQ(Rows(), (std::vector<Row>{{"RankingNode", "1", "Bob", Shown(25000)},
                                        {"RankingNode", "2", "Alice", Shown(30000)}}));
    Close();
    // Alice's object is still stored, but the kept id now points to Bob's, so his name comes back.
    ClearAndOpen(GameLevel::EASY, 50.0f);
    EXPECT_EQ(Screen().nameInputField->Text(), "Bob");
}

TEST_F(RankingSceneTest, RowsFollowTheBoardOrderUpToTheShowSum) {
    // Six objects compete for four places. The damaged score 12.5 is the smallest, so it ranks
    // first, shows Error and still uses up a place. The two scores of 300000000 ticks, 30 s each,
    // keep the order in which they were saved, and 900000000 and 950000000 fall outside.
    config->RankingShowSum = 4;
    Seed(kEasyClass, "slow", 900000000);
    Seed(kEasyClass, "first tie", 300000000);
    Seed(kEasyClass, "broken", 12.5);
    Seed(kEasyClass, "fast", 100000000);
    Seed(kEasyClass, "second tie", 300000000);
    Seed(kEasyClass, "beyond the limit", 950000000);
    ClearAndOpen(GameLevel::EASY, 10.0f);

    EXPECT_EQ(Rows(), (std::vector<Row>{{"RankingNode", "1", "broken", "Error"},
                                        {"RankingNode", "2", "fast", Shown(10000)},
                                        {"RankingNode", "3", "first tie", Shown(30000)},
                                        {"RankingNode", "4", "second tie", Shown(30000)}}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "不正なデータが渡されました。[12.5]"));
    EXPECT_TRUE(log.Contains("データ取得 : 4件"));
}

TEST_F(RankingSceneTest, NamesFromTheStoreAreShownCleanedAndBounded) {
    // The line break and the escape character are removed, but the printable rest of the sequence
    // stays. "Eve[31m" has 7 characters, which leaves the limit minus 7 for the x's.
    Seed(kEasyClass, "Eve\n\x1b[31m" + std::string(100, 'x'), 100000000);
    Seed(kEasyClass, "", 200000000);
    ClearAndOpen(GameLevel::EASY, 10.0f);
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "Eve[31m" + std::string(PlayerName::kCharacterLimit - 7, 'x'));
    EXPECT_EQ(rows[1].name, "No Name");
}

TEST_F(RankingSceneTest, ATypedNameIsSentCleanedAndBounded) {
    ClearAndOpen(GameLevel::EASY, 10.0f);
    engine::TextInputField& field = *Screen().nameInputField;
    // Nothing printable remains of this input, so it counts as empty and gets the substitute name.
    field.Type("\x01\x02\t");
    EXPECT_EQ(Screen().InputtedNameForSave(), "No Name");
    // The limit counts characters, not bytes: the two bytes c3 ab are one letter, so "Zo" with it
    // makes 3 and leaves the limit minus 3 for the z's. The line breaks and the byte ff, which is
    // not valid UTF-8, are dropped and take up no room.
    field.Type(std::string("Zo\xc3\xab\r\n\xff") + std::string(200, 'z'));
    const std::string expected = "Zo\xc3\xab" + std::string(field.characterLimit - 3, 'z');
    EXPECT_EQ(Screen().InputtedNameForSave(), expected);
    Press(*Screen().sendScoreButton);
    EXPECT_EQ(Rows(), (std::vector<Row>{{"RankingNode", "1", expected, Shown(10000)}}));
}

TEST_F(RankingSceneTest, AStoreThatFailsShowsOnlyTheUnavailableRow) {
    objects.Failures().FailAll("offline");
    // With a kept id, the opening also has a name to look up; that fails too and must leave the
    // field empty.
    store.SetString(kEasyKey, "kept000001");
    ClearAndOpen(GameLevel::EASY, 10.0f);
    EXPECT_EQ(Rows(), (std::vector<Row>{{"UnavailableNode", "", "", ""}}));
    EXPECT_EQ(Screen().nameInputField->Text(), "");
    // A list that could not be read does not stop the player from sending.
    EXPECT_TRUE(Screen().sendScoreButton->interactable);
}

// failingSaves is the number of requests that fail from the press on. With 1 the second try saves
// the object; with 2 both tries are used up, nothing is stored and the old id stays.
struct SendCase {
    const char* label;
    int failingSaves;
    std::size_t storedObjects;
    bool idReplaced;
};

class RankingSendTest : public RankingSceneTest, public ::testing::WithParamInterface<SendCase> {};

TEST_P(RankingSendTest, ASendTriesTwiceThenReloads) {
    const SendCase& c = GetParam();
    store.SetString(kEasyKey, "kept000001");
    ClearAndOpen(GameLevel::EASY, 10.0f);
    // Taken after the opening, so that its own look-up and list read are not counted.
    const std::size_t queriesBefore = objects.Queries().size();
    // Failures are used up by the tries to save, so even in the case of 2 the reload that follows
    // is answered.
    objects.Failures().FailNext(c.failingSaves, "timeout");
    Press(*Screen().sendScoreButton);

    EXPECT_EQ(objects.Count(kEasyClass), c.storedObjects);
    EXPECT_EQ(store.GetString(kEasyKey) != "kept000001", c.idReplaced);
    // A failed send must not wipe the kept id, or the player's name would be lost at the next
    // opening.
    EXPECT_EQ(store.GetString(kEasyKey).empty(), false);
    // The list is read again whatever became of the send.
    EXPECT_EQ(objects.Queries().size(), queriesBefore + 1);
    EXPECT_FALSE(Screen().sendScoreButton->interactable);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, RankingSendTest,
                         ::testing::Values(SendCase{"FirstTrySaves", 0, 1, true},
                                           SendCase{"SecondTrySaves", 1, 1, true}, SendCase{"BothFail", 2, 0, false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(RankingSceneTest, OneSendPerOpening) {
    ClearAndOpen(GameLevel::EASY, 10.0f);
    Press(*Screen().sendScoreButton);
    Press(*Screen().sendScoreButton);
    // Called directly, this bypasses the disabled button, so SendScore itself has to refuse a
    // second send.
    Screen().SendScore();
    Frames(5);
    EXPECT_EQ(objects.Count(kEasyClass), 1u);
}

TEST_F(RankingSceneTest, SendWaitsForTheFirstListLoad) {
    SetLevel(GameLevel::EASY);
    // Opened by hand, because the five frames in ClearAndOpen would run past the loading state
    // that is to be seen here.
    gameRankingFacade->ActivateRanking();
    Frames(1);
    EXPECT_FALSE(Screen().sendScoreButton->interactable);
    EXPECT_EQ(Rows(), (std::vector<Row>{{"ReadingNode", "", "", ""}}));
    Frames(2);
    EXPECT_TRUE(Screen().sendScoreButton->interactable);
}

TEST_F(RankingSceneTest, ClosingUnloadsOnlyTheRankingScene) {
    ClearAndOpen(GameLevel::HARD, 10.0f);
    engine::Button& close = *Screen().closeButton;
    // Clicked without running frames, to see that the button is disabled at once, before the scene
    // is unloaded. The reference must not be used after the next frame, when the scene holding the
    // button is gone.
    close.Click();
    EXPECT_FALSE(close.interactable);
    Frames(1);
    EXPECT_FALSE(RankingOpen());
    EXPECT_NE(runtime.FindScene("Holders"), nullptr);
    EXPECT_EQ(CurrentLevelManager::Instance()->CurrentLevel, GameLevel::HARD);
}

TEST_F(RankingSceneTest, BoardsAreFourDistinctAscendingTimeBoards) {
    const auto& boards = RankingLoader::Instance()->RankingBoards->items;
    ASSERT_GE(boards.size(), 4u);
    std::set<std::string> names;
    for (const RankingInfo& board : boards) {
        EXPECT_EQ(board.Type, ScoreType::Time);
        EXPECT_EQ(board.Order, ScoreOrder::OrderByAscending);
        names.insert(board.ClassName);
    }
    // A set drops repeated names, so equal sizes prove that each board has its own class name. Two
    // boards sharing one would mix their scores and their kept ids.
    EXPECT_EQ(names.size(), boards.size());
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "ClassNameが重複"));
}

TEST_F(RankingSceneTest, RequestsThatDoNotFitTheBoardsOpenNothing) {
    RankingLoader& loader = *RankingLoader::Instance();
    // With four boards the valid ids are 0 to 3, so 4 is the first one refused; it is logged and
    // nothing is thrown.
    loader.SendScoreAndShowRanking(TimeSpan{}, 4);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "存在しないランキングIDが指定されました。指定可能[0~3] 指定[4]"));
    // The id is valid here, but a plain number does not fit a time board, and that mismatch
    // throws.
    EXPECT_THROW(loader.SendScoreAndShowRanking(1.0, 0), std::invalid_argument);
    Frames(1);
    EXPECT_FALSE(RankingOpen());
}

TEST_F(RankingSceneTest, AScoreThatIsNotFiniteIsNeverSent) {
    RankingLoader& loader = *RankingLoader::Instance();
    auto numberBoards = std::make_shared<RankingBoards>();
    // A default RankingInfo takes plain numbers and has the class name HiScore. The configured
    // boards would not do, as they accept only times.
    numberBoards->items = {RankingInfo{}};
    loader.RankingBoards = numberBoards;
    loader.SendScoreAndShowRanking(std::numeric_limits<double>::quiet_NaN(), 0);
    Frames(5);
    Press(*Screen().sendScoreButton);
    // The screen opens and the button is pressed, yet neither an object nor a kept id may result.
    EXPECT_EQ(objects.Count("HiScore"), 0u);
    EXPECT_FALSE(store.HasKey("board_HiScore_objectId"));
}

TEST_F(RankingSceneTest, DuplicateClassNamesAreReported) {
    RankingBoards boards;
    boards.items = {RankingInfo{.BoardName = "a", .ClassName = "Same", .Type = {}, .Order = {}, .CustomFormat = {}},
                    RankingInfo{.BoardName = "b", .ClassName = "Other", .Type = {}, .Order = {}, .CustomFormat = {}},
                    RankingInfo{.BoardName = "c", .ClassName = "Same", .Type = {}, .Order = {}, .CustomFormat = {}}};
    // The first and third boards share a name with another between them, so comparing neighbours
    // alone would not find it.
    boards.CheckDuplicateClassName();
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "いくつかのRanking設定でClassNameが重複しています。ClassName=[Same]"));
}

TEST_F(RankingSceneTest, WhatTheStoresHoldIsLoggedEscapedAndCut) {
    // A kept id that would forge a log line and fill the log at every opening of the ranking.
    const std::string keptId = "Ab\nerror: forged\x1b[2J" + std::string(1'000'000, 'x');
    store.SetString(kEasyKey, keptId);
    Seed(kEasyClass, "Eve", 100000000);
    auto broken = std::make_shared<CloudObject>(kEasyClass);
    broken->Set("name", "Mallory");
    // Set as text, unlike in Seed, since only text can bring a line break and an escape character
    // into the score.
    broken->Set("score", "12\n\x1b[31m");
    objects.Save(broken);
    objects.Poll();
    ClearAndOpen(GameLevel::EASY, 10.0f);

    // Escape is applied to the full id of over a million characters and also shortens it, as the
    // bound of 400 per line below requires.
    EXPECT_TRUE(log.Contains(std::string(kEasyKey) + "=" + engine::Log::Escape(keptId)));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "不正なデータが渡されました。[12\\n\\x1b[31m]"));
    // Checks each captured line and not just the two above, so a new log call that prints stored
    // text raw fails here as well.
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find_first_of("\n\x1b"), std::string::npos) << line.text.substr(0, 80);
        EXPECT_LT(line.text.size(), 400u) << line.text.substr(0, 80);
    }
}

}  // namespace
}  // namespace voxtrench::testing
