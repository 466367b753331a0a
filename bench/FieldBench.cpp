/*
 * Times laying a board's mines and counting its neighbours on a bare scene, with no stage or
 * platform. Each benchmark builds its own ExpertBoard before its loop, so set-up is not timed, and
 * then calls the mines component directly.
 */
#include <benchmark/benchmark.h>

#include "backends/memory/MemoryPreferencesStore.hpp"
#include "core/GameConfig.hpp"
#include "core/Holders.hpp"
#include "engine/Runtime.hpp"
#include "field/CurrentCursorManager.hpp"
#include "field/CurrentMineFieldManager.hpp"
#include "field/MinesPositionManager.hpp"

namespace voxtrench {
namespace {

// Just the holders the board needs, at EXPERT, cursor in the middle of the cube.
class ExpertBoard {
public:
    ExpertBoard() {
        engine::Scene& scene = runtime_.CreateScene("Bench");
        engine::Node& node = scene.CreateNode("Holders");
        node.AddComponent<GameConfig>();
        node.AddComponent<CurrentLevelManager>().CurrentLevel = GameLevel::EXPERT;
        node.AddComponent<CurrentModeManager>();
        mines_ = &node.AddComponent<MinesPositionManager>();
        node.AddComponent<CurrentMineFieldManager>();
        auto& cursor = node.AddComponent<CurrentCursorManager>();
        cursor.pointX = cursor.pointY = cursor.pointZ = 2;
        scene.AwakePending();
        // Seeded after the awake, so nothing drawn while awaking can shift the first layout.
        runtime_.Random() = engine::RandomStream::Seeded(7);
        mines_->SetMines();
    }

    MinesPositionManager& Mines() { return *mines_; }

private:
    engine::Runtime runtime_;
    MinesPositionManager* mines_ = nullptr;
};

void BM_SetMinesExpert(benchmark::State& state) {
    ExpertBoard board;
    for (auto _ : state) {
        // The stream is not reseeded here, so layouts may differ between iterations.
        board.Mines().SetMines();
        benchmark::DoNotOptimize(board.Mines().answerMinesMap.begin());
    }
}
BENCHMARK(BM_SetMinesExpert);

void BM_NeighbourCountsExpert(benchmark::State& state) {
    ExpertBoard board;
    for (auto _ : state) {
        int total = 0;
        // One iteration makes 5 * 5 * 5 = 125 calls. The edge is written out, so it must be kept
        // in step with EXPERT's in GameConfig.
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y)
                for (int z = 0; z < 5; ++z)
                    total += board.Mines().GetAroundMinesSum(x, y, z);
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_NeighbourCountsExpert);

}  // namespace
}  // namespace voxtrench
