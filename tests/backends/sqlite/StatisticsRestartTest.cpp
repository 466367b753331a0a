/*
 * Runs the game's statistics several times over one SQLite file in a temporary folder and checks
 * what a later run reads back. A Launch stands for one run: building it creates the store, the
 * runtime and the holders, and leaving its scope ends the run. The tests set the shared holders
 * through Instance(), report results with Win, Lose and Quit, then open a new Launch on the same
 * path.
 */
#include <gtest/gtest.h>

#include <memory>

#include "backends/sqlite/SqlitePreferencesStore.hpp"
#include "core/GameConfig.hpp"
#include "core/GameTimeManager.hpp"
#include "core/Holders.hpp"
#include "engine/Runtime.hpp"
#include "records/GameResultsManager.hpp"
#include "support/OtherProcess.hpp"
#include "support/TempFolder.hpp"

namespace voxtrench {
namespace {

// One launch of the game's statistics: the holders the results read, over the store file.
struct Launch {
    explicit Launch(const std::filesystem::path& path) : store(path) {
        engine::Scene& scene = runtime.CreateScene("Launch");
        engine::Node& node = scene.CreateNode("Holders");
        node.AddComponent<GameConfig>();
        node.AddComponent<CurrentLevelManager>();
        node.AddComponent<GameDigSumManager>();
        node.AddComponent<LastGameResultManager>();
        node.AddComponent<GameTimeManager>();
        results = &node.AddComponent<GameResultsManager>();
        results->preferences = &store;
        // The checks on a later launch follow its construction directly, so the saved counts must
        // be loaded by the end of this frame, and the store pointer has to be set before it.
        runtime.Frame(0.0f);
    }

    // Declared before the runtime, so it is destroyed after it: the results hold a pointer to this
    // store for as long as their node lives.
    SqlitePreferencesStore store;
    engine::Runtime runtime;
    GameResultsManager* results = nullptr;
};

TEST(StatisticsRestartTest, ASecondLaunchOnTheSameFileSeesTheFirstOnesGames) {
    testing::TempFolder folder;
    const auto path = folder.Path() / "preferences.sqlite";
    {
        Launch first(path);
        CurrentLevelManager::Instance()->CurrentLevel = GameLevel::EXPERT;
        GameDigSumManager::Instance()->DigSum = 9;
        // Cutting 123.4567 s to milliseconds gives 123.456, where rounding would give 123.457.
        GameTimeManager::Instance()->passedTime = 123.4567f;
        first.results->Win();
        first.results->Lose();
        first.results->Quit();
    }
    Launch second(path);
    EXPECT_EQ(second.results->winSum_Expert, 1);
    EXPECT_EQ(second.results->loseSum_Expert, 1);
    EXPECT_EQ(second.results->quitSum_Expert, 1);
    EXPECT_EQ(second.results->bestTime_Expert, 123.456f) << "the score cut to whole milliseconds";
    EXPECT_EQ(second.results->winSum_Easy, 0);
}

// Another copy of the game holding the file past the wait makes a save fail; the game cannot
// wait at every change, but it must not end the run with the change unsaved.
TEST(StatisticsRestartTest, ASaveThatFoundTheFileHeldIsMadeAgainBeforeTheRunEnds) {
    testing::TempFolder folder;
    const auto path = folder.Path() / "preferences.sqlite";
    {
        Launch first(path);
        first.results->Lose();
    }
    {
        Launch second(path);
        {
            // BEGIN IMMEDIATE takes SQLite's write lock and no COMMIT follows, so the save made by
            // Quit meets a held file. Ran() is asserted first because without the lock the test
            // would prove nothing.
            testing::OtherProcess other(path, "BEGIN IMMEDIATE; UPDATE preferences SET value = value");
            ASSERT_TRUE(other.Ran());
            second.results->Quit();
        }
        EXPECT_EQ(second.results->quitSum_Easy, 1);
        // The count in memory is already 1 while the file still says 0. The default of -1 tells a
        // stored 0 from a missing key.
        EXPECT_EQ(SqlitePreferencesStore(path).GetInt("QuitSum_Easy", -1), 0) << "the save found the file held";
    }
    // Nothing but the end of the second launch's scope lies between the failed save and this
    // launch, so the save must be repeated while that launch is torn down.
    Launch third(path);
    EXPECT_EQ(third.results->loseSum_Easy, 1);
    EXPECT_EQ(third.results->quitSum_Easy, 1);
}

}  // namespace
}  // namespace voxtrench
