/*
 * Times the repaint of a whole board on the stage the game's own builders make. ExpertStage builds
 * and awakes the scene, runs one frame, then writes a mid-game state straight into the managers,
 * and the benchmark repaints from that state.
 */
#include <benchmark/benchmark.h>

#include "app/headless/HeadlessPlatform.hpp"
#include "backends/memory/MemoryObjectStore.hpp"
#include "core/Holders.hpp"
#include "engine/Runtime.hpp"
#include "field/CurrentCursorManager.hpp"
#include "field/CurrentMineFieldManager.hpp"
#include "field/MinesPositionManager.hpp"
#include "presentation/MineFieldMaterialSetter.hpp"
#include "presentation/MineFieldsFacade.hpp"
#include "scene/Builders.hpp"

namespace voxtrench {
namespace {

// The real holders and stage, in the middle of an EXPERT game: a third of the cells dug, some
// flagged, the cursor in the middle of the cube.
class ExpertStage {
public:
    ExpertStage() {
        runtime_.SetLogEnabled(false);
        runtime_.Random() = engine::RandomStream::Seeded(7);
        engine::Scene& scene = runtime_.CreateScene("Bench");
        SceneContext context{.scene = scene, .platform = platform_.Get(), .director = nullptr};
        BuildHolders(context);
        BuildStage(context);
        // Read only after the builders have run, since they fill in the facades.
        setter_ = context.facades.mineFieldsFacade->mineFieldMaterialSetter;
        scene.AwakePending();
        runtime_.Frame(0.0f);
        StartGame();
    }

    MineFieldMaterialSetter& Setter() { return *setter_; }

private:
    void StartGame() {
        CurrentLevelManager::Instance()->CurrentLevel = GameLevel::EXPERT;
        CurrentSceneManager::Instance()->CurrentScene = GameScene::PLAYING_GAME;
        auto& cursor = *CurrentCursorManager::Instance();
        cursor.pointX = cursor.pointY = cursor.pointZ = 2;
        MinesPositionManager::Instance()->SetMines();
        auto& board = *CurrentMineFieldManager::Instance();
        board.Reset();
        int index = 0;
        for (auto& state : board.mineFieldCurrentStatesMap) {
            // Threes are tested first: 0, 3 and 21 are dug, 7 and 14 flagged, 1 and 2 left undug.
            // Mines are not looked at, so a dug cell may hold one.
            state = index % 3 == 0   ? MineFieldCurrentState::DIGGED
                    : index % 7 == 0 ? MineFieldCurrentState::FLAG
                                     : MineFieldCurrentState::UNDIGGED;
            ++index;
        }
    }

    // Order matters: the platform is constructed from the store, and the runtime, declared after
    // both, is destroyed before them.
    MemoryObjectStore objects_{1};
    HeadlessPlatform platform_{".", PreferencesKind::Memory, objects_};
    engine::Runtime runtime_;
    MineFieldMaterialSetter* setter_ = nullptr;
};

void BM_RepaintExpert(benchmark::State& state) {
    ExpertStage stage;
    // The loop changes no cell between passes, so each one repaints the same board.
    for (auto _ : state)
        stage.Setter().Set();
}
BENCHMARK(BM_RepaintExpert);

}  // namespace
}  // namespace voxtrench
