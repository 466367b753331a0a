/*
 * Checks the win, loss and quit counts and the best time kept for each level, both in a
 * GameResultsManager and in the preferences store behind it. A game's outcome reaches the manager
 * through shared singletons holding the level, the dig count and the play time, which a test sets
 * before it calls Win, Lose or Quit. Each of these calls, like DeleteRecords, writes the full set
 * of keys and flushes the store once. Several tests put a second manager on the same store, to
 * show that changes add to what is stored now and not to what a manager loaded earlier.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "support/HolderFixture.hpp"

namespace voxtrench {
namespace {

class ResultsTest : public testing::HolderFixture {
protected:
    // Four keys for each level. Those starting with "BestTime" hold floats and the others
    // integers, and the deletion test picks its getter by that prefix.
    const char* const kKeys[16] = {"WinSum_Easy",   "LoseSum_Easy",   "QuitSum_Easy",   "BestTime_Easy",
                                   "WinSum_Normal", "LoseSum_Normal", "QuitSum_Normal", "BestTime_Normal",
                                   "WinSum_Hard",   "LoseSum_Hard",   "QuitSum_Hard",   "BestTime_Hard",
                                   "WinSum_Expert", "LoseSum_Expert", "QuitSum_Expert", "BestTime_Expert"};

    // Wins a game on the fixture's own manager. The level stays current afterwards, so a Lose or
    // Quit that follows counts for the same level.
    void WinIn(GameLevel level, float seconds, int digs) { WinIn(*results, level, seconds, digs); }
    // Win takes no arguments and reads level, digs and time from the singletons, so all three are
    // set first. They are shared by every manager in the test, whichever copy is passed.
    static void WinIn(GameResultsManager& copy, GameLevel level, float seconds, int digs) {
        CurrentLevelManager::Instance()->CurrentLevel = level;
        GameDigSumManager::Instance()->DigSum = digs;
        GameTimeManager::Instance()->passedTime = seconds;
        copy.Win();
    }

    // The play time whose score is `milliseconds`: the score cuts the float's fraction, so the
    // time is taken a little past the millisecond.
    static float TimeFor(std::int64_t milliseconds) {
        // The quarter millisecond outweighs the float's rounding: near 3,600 s neighbouring floats
        // lie about 0.24 ms apart, an error of at most 0.12 ms. 5050 ms becomes 5.05025 s, which
        // cuts back to 5050, whereas a bare 5.05 could land just below and lose a millisecond. The
        // check below confirms it for each value used.
        const float seconds = static_cast<float>((static_cast<double>(milliseconds) + 0.25) / 1000.0);
        EXPECT_EQ(GameTimeManager::ScoreOf(seconds), TimeSpan::FromMilliseconds(milliseconds));
        return seconds;
    }

    // Another copy of the game on the same store, as a second window would be, loaded now.
    GameResultsManager& AnotherCopy(PreferencesStore& preferences) {
        // Start does the loading, so the store has to be assigned before it. Whatever is saved
        // later doesn't show in this copy until it makes a change of its own.
        auto& copy = scene->CreateNode("Copy").AddComponent<GameResultsManager>();
        copy.preferences = &preferences;
        copy.Start();
        return copy;
    }

    int KeysPresent() const {
        int present = 0;
        for (const char* key : kKeys)
            present += store.HasKey(key);
        return present;
    }
};

TEST_F(ResultsTest, FirstRunLeavesTheStoreEmpty) {
    // Loading alone writes nothing; the defaults exist only in memory until the first change.
    EXPECT_EQ(KeysPresent(), 0);
    EXPECT_EQ(results->winSum_Hard, 0);
    // This is the float nearest to 5999.999 s, or 99:59.999, and it stands for "no record yet".
    EXPECT_EQ(results->bestTime_Expert, 5999.9990234375f);
    EXPECT_EQ(results->GetBestScore(), TimeSpan::FromMilliseconds(5'999'999));
}

TEST_F(ResultsTest, EveryChangeWritesAllSixteenKeysAndFlushes) {
    struct Case {
        const char* name;
        std::function<void(GameResultsManager&)> change;
    };
    const Case cases[] = {{"win", [](GameResultsManager& r) { r.Win(); }},
                          {"lose", [](GameResultsManager& r) { r.Lose(); }},
                          {"quit", [](GameResultsManager& r) { r.Quit(); }},
                          {"delete", [](GameResultsManager& r) { r.DeleteRecords(); }}};
    for (const Case& c : cases) {
        // A new store for each case, so that keys or flushes from an earlier change can't be
        // counted for this one.
        MemoryPreferencesStore fresh;
        results->preferences = &fresh;
        c.change(*results);
        int present = 0;
        for (const char* key : kKeys)
            present += fresh.HasKey(key);
        EXPECT_EQ(present, 16) << c.name;
        EXPECT_EQ(fresh.SaveCount(), 1) << c.name;
    }
}

TEST_F(ResultsTest, CountsGoToTheCurrentLevelOnly) {
    CurrentLevelManager::Instance()->CurrentLevel = GameLevel::HARD;
    results->Lose();
    results->Quit();
    results->Quit();
    EXPECT_EQ(store.GetInt("LoseSum_Hard"), 1);
    EXPECT_EQ(store.GetInt("QuitSum_Hard"), 2);
    EXPECT_EQ(store.GetInt("LoseSum_Easy"), 0);
    EXPECT_EQ(results->GetWinSum(GameLevel::HARD), 0);

    // 8 matches no level. No count changes, yet the save still happens, and the getters answer 0
    // and a zero time instead of the no-record default.
    CurrentLevelManager::Instance()->CurrentLevel = static_cast<GameLevel>(8);
    // The changes above have already saved, so the count is compared with its value at this point.
    const int saves = store.SaveCount();
    results->Lose();
    EXPECT_EQ(store.SaveCount(), saves + 1) << "an unknown level still saves";
    EXPECT_EQ(results->GetWinSum(static_cast<GameLevel>(8)), 0);
    EXPECT_EQ(results->GetBestScore(), TimeSpan{});
}

TEST_F(ResultsTest, BestTimeRule) {
    WinIn(GameLevel::NORMAL, 42.5f, 3);
    EXPECT_EQ(results->winSum_Normal, 1);
    EXPECT_FLOAT_EQ(results->bestTime_Normal, 42.5f);
    EXPECT_EQ(store.GetFloat("BestTime_Normal"), results->bestTime_Normal);

    WinIn(GameLevel::NORMAL, 42.5f, 3);
    EXPECT_FLOAT_EQ(results->bestTime_Normal, 42.5f) << "an equal time is no record";
    // Shorter than the record, but won with one dig: the win is counted and the time ignored. The
    // same 30 s with two digs below does become the record.
    WinIn(GameLevel::NORMAL, 30.0f, 1);
    EXPECT_FLOAT_EQ(results->bestTime_Normal, 42.5f) << "a single-dig win never touches the best time";
    EXPECT_EQ(results->winSum_Normal, 3);
    WinIn(GameLevel::NORMAL, 30.0f, 2);
    EXPECT_FLOAT_EQ(results->bestTime_Normal, 30.0f);
    EXPECT_EQ(results->bestTime_Easy, GameResultsManager::kDefaultBestTime) << "other levels untouched";
}

// Best times are kept as floats. Most times of whole milliseconds are not one, and most of those
// round up when kept (5.05 s is kept as 5.0500001907 s): compared widened, the very same clear
// then lies below its own kept time.
TEST_F(ResultsTest, AClearInExactlyTheBestTimeIsNeverANewOne) {
    const struct {
        std::int64_t milliseconds;
        const char* kept;
    } cases[] = {
        {5'050, "rounded up"},   {7, "rounded up"},        {1'001, "rounded up"},
        {12'345, "rounded up"},  {59'999, "rounded up"},   {3'599'999, "rounded up"},
        {5'100, "rounded down"}, {61'007, "rounded down"}, {2'500, "exactly"},
    };
    CurrentLevelManager::Instance()->CurrentLevel = GameLevel::HARD;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.milliseconds) + " ms, kept " + c.kept);
        const TimeSpan time = TimeSpan::FromMilliseconds(c.milliseconds);
        // The cases are in no order of length: without this reset the 7 ms record would stand and
        // the 1,001 ms case could never set its own.
        results->DeleteRecords();
        EXPECT_TRUE(results->IsNewBestTime(time)) << "any time beats no record";
        WinIn(GameLevel::HARD, TimeFor(c.milliseconds), 2);
        const float best = results->bestTime_Hard;
        // What is kept is the score cut to whole milliseconds, not the play time: for 5,050 ms the
        // game ran 5.05025 s, but the float nearest 5.05 is stored. The comparisons below rest on
        // this, so a mismatch ends the test.
        ASSERT_EQ(best, static_cast<float>(time.TotalSeconds()));
        EXPECT_FALSE(results->IsNewBestTime(time)) << "a tie";
        // One millisecond either side of the record shows that the tie rule doesn't blur
        // neighbouring scores.
        EXPECT_FALSE(results->IsNewBestTime(TimeSpan::FromMilliseconds(c.milliseconds + 1)));
        EXPECT_TRUE(results->IsNewBestTime(TimeSpan::FromMilliseconds(c.milliseconds - 1)));
        WinIn(GameLevel::HARD, TimeFor(c.milliseconds), 2);
        EXPECT_EQ(results->bestTime_Hard, best);
        EXPECT_EQ(store.GetFloat("BestTime_Hard"), best);
    }
}

TEST_F(ResultsTest, StoredBestTimeShowsTheScoresMilliseconds) {
    // The score cuts 12.3456 s to 12,345 ms; rounding would show 12,346.
    WinIn(GameLevel::EASY, 12.3456f, 2);
    EXPECT_EQ(results->GetBestScore(), TimeSpan::FromMilliseconds(12'345));
}

TEST_F(ResultsTest, DeleteResetsEverythingAndKeepsTheKeys) {
    WinIn(GameLevel::EXPERT, 100.0f, 5);
    results->Quit();
    results->DeleteRecords();
    for (const char* key : kKeys) {
        ASSERT_TRUE(store.HasKey(key)) << key;
        // Compares the first eight characters, the length of "BestTime", to choose between the
        // float default and a count of 0.
        if (std::strncmp(key, "BestTime", 8) == 0) {
            EXPECT_EQ(store.GetFloat(key), GameResultsManager::kDefaultBestTime) << key;
        } else {
            EXPECT_EQ(store.GetInt(key), 0) << key;
        }
    }
}

TEST_F(ResultsTest, LoadReadsWhatAPreviousRunSaved) {
    WinIn(GameLevel::HARD, 77.777f, 4);
    // HARD is still current from the win above, so the loss goes to the same level.
    results->Lose();
    const float best = results->bestTime_Hard;

    engine::Node& node = scene->CreateNode("Second");
    auto& second = node.AddComponent<GameResultsManager>();
    second.preferences = &store;
    second.Start();
    EXPECT_EQ(second.winSum_Hard, 1);
    EXPECT_EQ(second.loseSum_Hard, 1);
    // A time that shifted even slightly on its way through the store could make a later tie look
    // like a record, so the bits are compared and not just the rough value.
    EXPECT_EQ(std::memcmp(&second.bestTime_Hard, &best, sizeof best), 0) << "bit for bit";
}

TEST_F(ResultsTest, TwoCopiesOnOneStoreKeepBothOnesGames) {
    // This copy loads while the store is empty. The wins then store 1 with 50 s, 2 with 40 s, and
    // 3 still with 40 s, since 45 s is no improvement. That only works if each change reads the
    // store again first: adding to its own loaded zeros, the second copy would have written 1 over
    // the first win.
    GameResultsManager& other = AnotherCopy(store);
    WinIn(GameLevel::EASY, 50.0f, 3);
    WinIn(other, GameLevel::EASY, 40.0f, 3);
    WinIn(GameLevel::EASY, 45.0f, 3);
    other.Lose();
    results->Quit();

    EXPECT_EQ(store.GetInt("WinSum_Easy"), 3);
    EXPECT_EQ(store.GetFloat("BestTime_Easy"), 40.0f) << "the shorter of the two copies' times";
    EXPECT_EQ(store.GetInt("LoseSum_Easy"), 1);
    EXPECT_EQ(store.GetInt("QuitSum_Easy"), 1);
    EXPECT_EQ(results->winSum_Easy, 3) << "each copy shows what it saved last";
    EXPECT_EQ(results->loseSum_Easy, 1);
    EXPECT_EQ(results->bestTime_Easy, 40.0f);
    // Its last change, the loss, came after the third win, so it has picked that win up; the quit
    // was saved later and is not yet visible to it.
    EXPECT_EQ(other.winSum_Easy, 3);
    EXPECT_EQ(other.quitSum_Easy, 0) << "saved after its last save";
}

TEST_F(ResultsTest, WhatAnotherCopyAddsAfterADeletionIsAddedToTheDefaults) {
    WinIn(GameLevel::HARD, 30.0f, 3);
    results->Lose();
    GameResultsManager& other = AnotherCopy(store);
    ASSERT_EQ(other.winSum_Hard, 1);
    // The other copy still holds one win and one loss in memory. Its quit below must add to the
    // cleared values, not write those old counts back.
    results->DeleteRecords();
    CurrentLevelManager::Instance()->CurrentLevel = GameLevel::HARD;
    other.Quit();

    EXPECT_EQ(store.GetInt("QuitSum_Hard"), 1);
    EXPECT_EQ(store.GetInt("WinSum_Hard"), 0);
    EXPECT_EQ(store.GetInt("LoseSum_Hard"), 0);
    EXPECT_EQ(store.GetFloat("BestTime_Hard"), GameResultsManager::kDefaultBestTime);
    EXPECT_EQ(other.winSum_Hard, 0) << "the other copy shows the deletion once it saved";
    EXPECT_EQ(other.quitSum_Hard, 1);
}

TEST_F(ResultsTest, HostileStoredValuesReadSanely) {
    constexpr float kNoRecord = GameResultsManager::kDefaultBestTime;
    constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
    struct Case {
        const char* name;
        std::function<void(MemoryPreferencesStore&)> store;
        std::int32_t winSum;
        float bestTime;
        bool logged;
    };
    // The lambdas capture this one because a plain const float is no constant expression;
    // kNoRecord and kMost are constexpr and need no capture.
    const float inf = std::numeric_limits<float>::infinity();
    // A value of the wrong type or out of range falls back to its default with one logged line.
    // Both limits are themselves valid and silent: the no-record time passes while 6000 s does
    // not, and the largest 32-bit count is kept. Had minus infinity been accepted as a time, no
    // clear could ever beat it.
    const Case cases[] = {
        {"a time that is not a number", [](auto& s) { s.SetFloat("BestTime_Normal", std::nanf("")); }, 0, kNoRecord,
         true},
        {"an endless time", [inf](auto& s) { s.SetFloat("BestTime_Normal", inf); }, 0, kNoRecord, true},
        {"a time below every other", [inf](auto& s) { s.SetFloat("BestTime_Normal", -inf); }, 0, kNoRecord, true},
        {"a negative time", [](auto& s) { s.SetFloat("BestTime_Normal", -1.0f); }, 0, kNoRecord, true},
        {"no time at all", [](auto& s) { s.SetFloat("BestTime_Normal", 0.0f); }, 0, kNoRecord, true},
        {"a time past the longest", [](auto& s) { s.SetFloat("BestTime_Normal", 6000.0f); }, 0, kNoRecord, true},
        {"the longest time", [](auto& s) { s.SetFloat("BestTime_Normal", kNoRecord); }, 0, kNoRecord, false},
        {"a count for a time", [](auto& s) { s.SetInt("BestTime_Normal", 42); }, 0, kNoRecord, true},
        {"a text for a count", [](auto& s) { s.SetString("WinSum_Normal", "9"); }, 0, kNoRecord, true},
        {"a time for a count", [](auto& s) { s.SetFloat("WinSum_Normal", 2.0f); }, 0, kNoRecord, true},
        {"a negative count", [](auto& s) { s.SetInt("WinSum_Normal", -3); }, 0, kNoRecord, true},
        {"the largest count", [](auto& s) { s.SetInt("WinSum_Normal", kMost); }, kMost, kNoRecord, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryPreferencesStore hostile;
        // Two sound values beside the bad one, to show that a single unusable entry doesn't throw
        // away the rest.
        hostile.SetInt("LoseSum_Normal", 7);
        hostile.SetFloat("BestTime_Easy", 12.5f);
        c.store(hostile);
        // Must exist before the copy is made, since the loading is what logs.
        engine::LogCapture log;
        GameResultsManager& copy = AnotherCopy(hostile);
        EXPECT_EQ(copy.winSum_Normal, c.winSum);
        EXPECT_EQ(copy.bestTime_Normal, c.bestTime);
        EXPECT_EQ(copy.loseSum_Normal, 7) << "the rest is kept";
        EXPECT_EQ(copy.bestTime_Easy, 12.5f);
        EXPECT_EQ(log.Lines().size(), c.logged ? 1u : 0u);
    }
}

TEST_F(ResultsTest, CountsStopAtTheLargestTheStoreKeeps) {
    // One more win would overflow a 32-bit integer, so the count stays where it is. The same win
    // still sets its best time, so reaching the limit doesn't stop the rest of the update.
    store.SetInt("WinSum_Expert", std::numeric_limits<std::int32_t>::max());
    GameResultsManager& copy = AnotherCopy(store);
    WinIn(copy, GameLevel::EXPERT, 99.0f, 4);
    EXPECT_EQ(copy.winSum_Expert, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(store.GetInt("WinSum_Expert"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(copy.bestTime_Expert, 99.0f);
}

}  // namespace
}  // namespace voxtrench
