/*
 * Builds the game's state holders on one node of a bare scene, so that tests can work on game
 * state without the rest of the game. SetUp seeds the random stream, adds the holders, wakes them
 * and runs one frame. The helpers then reach the holders through their Instance() accessors, so
 * they may be used only after BuildHolders has run.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "backends/memory/MemoryPreferencesStore.hpp"
#include "core/AnimationConfig.hpp"
#include "core/GameColor.hpp"
#include "core/GameConfig.hpp"
#include "core/GameTimeManager.hpp"
#include "core/Holders.hpp"
#include "engine/Runtime.hpp"
#include "field/CurrentCursorManager.hpp"
#include "field/CurrentMineFieldManager.hpp"
#include "field/MinesPositionManager.hpp"
#include "records/GameResultsManager.hpp"

namespace voxtrench::testing {

// A scene holding every state holder of the game and nothing else, over a store in memory.
class HolderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Seeded before the holders are built, so whatever they draw from this stream is the same
        // on every run.
        runtime.Random() = engine::RandomStream::Seeded(1);
        BuildHolders();
    }

    // Builds the holders in the order the game scene does; `configure` may change the
    // configuration before anything reads it.
    void BuildHolders(const std::function<void(GameConfig&)>& configure = {}) {
        scene = &runtime.CreateScene("Holders");
        engine::Node& node = scene->CreateNode("Holders");
        config = &node.AddComponent<GameConfig>();
        if (configure) configure(*config);
        node.AddComponent<AnimationConfig>();
        node.AddComponent<GameColor>();
        node.AddComponent<CurrentSceneManager>();
        node.AddComponent<CurrentLevelManager>();
        // The store is handed over here, ahead of AwakePending, so that it is in place when the
        // holders wake.
        node.AddComponent<CurrentModeManager>().preferences = &store;
        node.AddComponent<AnimatingStateManager>();
        node.AddComponent<GameDigSumManager>();
        node.AddComponent<LastGameResultManager>();
        node.AddComponent<CurrentBgmSettingManager>();
        node.AddComponent<GameTimeManager>();
        results = &node.AddComponent<GameResultsManager>();
        results->preferences = &store;
        node.AddComponent<MinesPositionManager>();
        node.AddComponent<CurrentMineFieldManager>();
        node.AddComponent<CurrentCursorManager>();
        scene->AwakePending();
        // A frame of zero length: the runtime steps once without game time moving on.
        runtime.Frame(0.0f);
    }

    // The level is stored first, so that the field is reset with the new level already current.
    void SetLevel(GameLevel level) {
        CurrentLevelManager::Instance()->CurrentLevel = level;
        CurrentMineFieldManager::Instance()->Reset();
    }

    // Returns a reference, so a test can also set a cell, as in State(0, 0, 0) =
    // MineFieldCurrentState::FLAG; the map of mines is not touched.
    MineFieldCurrentState& State(int x, int y, int z) {
        return CurrentMineFieldManager::Instance()->mineFieldCurrentStatesMap(x, y, z);
    }

    // Writes the coordinates straight into the cursor with no range check, so the caller must stay
    // within the cube.
    void PlaceCursor(int x, int y, int z) {
        auto& cursor = *CurrentCursorManager::Instance();
        cursor.pointX = x;
        cursor.pointY = y;
        cursor.pointZ = z;
    }

    // Declared before runtime, so it is destroyed after it: the holders keep pointers to this
    // store.
    MemoryPreferencesStore store;
    engine::Runtime runtime;
    engine::Scene* scene = nullptr;
    GameConfig* config = nullptr;
    GameResultsManager* results = nullptr;
};

}  // namespace voxtrench::testing
