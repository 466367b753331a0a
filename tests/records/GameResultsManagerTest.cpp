#include <gtest/gtest.h>

#include <cstring>

#include "support/HolderFixture.hpp"

namespace voxtrench {
namespace {

class ResultsTest : public testing::HolderFixture {
protected:
    const char* const kKeys[16] = {"WinSum_Easy",   "LoseSum_Easy",   "QuitSum_Easy",   "BestTime_Easy",
                                   "WinSum_Normal", "LoseSum_Normal", "QuitSum_Normal", "BestTime_Normal",
                                   "WinSum_Hard",   "LoseSum_Hard",   "QuitSum_Hard",   "BestTime_Hard",
                                   "WinSum_Expert", "LoseSum_Expert", "QuitSum_Expert", "BestTime_Expert"};

    void WinIn(GameLevel level, float seconds, int digs) {
        CurrentLevelManager::Instance()->CurrentLevel = level;
        GameDigSumManager::Instance()->DigSum = digs;
        GameTimeManager::Instance()->passedTime = seconds;
        results->Win();
    }

    int KeysPresent() const {
        int present = 0;
        for (const char* key : kKeys) present += store.HasKey(key);
        return present;
    }
};

TEST_F(ResultsTest, FirstRunLeavesTheStoreEmpty) {
    EXPECT_EQ(KeysPresent(), 0);
    EXPECT_EQ(results->winSum_Hard, 0);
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
        MemoryPreferencesStore fresh;
        results->preferences = &fresh;
        c.change(*results);
        int present = 0;
        for (const char* key : kKeys) present += fresh.HasKey(key);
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

    CurrentLevelManager::Instance()->CurrentLevel = static_cast<GameLevel>(8);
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
    WinIn(GameLevel::NORMAL, 30.0f, 1);
    EXPECT_FLOAT_EQ(results->bestTime_Normal, 42.5f) << "a single-dig win never touches the best time";
    EXPECT_EQ(results->winSum_Normal, 3);
    WinIn(GameLevel::NORMAL, 30.0f, 2);
    EXPECT_FLOAT_EQ(results->bestTime_Normal, 30.0f);
    EXPECT_EQ(results->bestTime_Easy, GameResultsManager::kDefaultBestTime) << "other levels untouched";
}

TEST_F(ResultsTest, StoredBestTimeShowsTheScoresMilliseconds) {
    WinIn(GameLevel::EASY, 12.3456f, 2);
    EXPECT_EQ(results->GetBestScore(), TimeSpan::FromMilliseconds(12'345));
}

TEST_F(ResultsTest, DeleteResetsEverythingAndKeepsTheKeys) {
    WinIn(GameLevel::EXPERT, 100.0f, 5);
    results->Quit();
    results->DeleteRecords();
    for (const char* key : kKeys) {
        ASSERT_TRUE(store.HasKey(key)) << key;
        if (std::strncmp(key, "BestTime", 8) == 0) {
            EXPECT_EQ(store.GetFloat(key), GameResultsManager::kDefaultBestTime) << key;
        } else {
            EXPECT_EQ(store.GetInt(key), 0) << key;
        }
    }
}

TEST_F(ResultsTest, LoadReadsWhatAPreviousRunSaved) {
    WinIn(GameLevel::HARD, 77.777f, 4);
    results->Lose();
    const float best = results->bestTime_Hard;

    engine::Node& node = scene->CreateNode("Second");
    auto& second = node.AddComponent<GameResultsManager>();
    second.preferences = &store;
    second.Start();
    EXPECT_EQ(second.winSum_Hard, 1);
    EXPECT_EQ(second.loseSum_Hard, 1);
    EXPECT_EQ(std::memcmp(&second.bestTime_Hard, &best, sizeof best), 0) << "bit for bit";
}

}  // namespace
}  // namespace voxtrench
