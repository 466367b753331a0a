#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "core/GameConfig.hpp"
#include "field/FairBoards.hpp"
#include "field/PlayRules.hpp"

// How long a no-guess board takes to make, and how often each mode's boards need a guess.
namespace voxtrench {
namespace {

using FairBoards::Opening;

constexpr int kBoards = 1000;

struct Shape {
    std::int32_t edge;
    std::int32_t mines;
};

Shape ShapeOf(GameLevel level) {
    const GameConfig config;
    return {config.FieldEdgeSum(level), config.MinesSum(level)};
}

double Quantile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1))];
}

// One board a key, the first dig walking through every cell of the cube: its time in ms, median,
// p99 and max, and how many of the boards exact play failed to clear from the first dig.
void BM_NoGuessBoard(benchmark::State& state) {
    const auto level = static_cast<GameLevel>(state.range(0));
    const Shape shape = ShapeOf(level);
    const int cells = shape.edge * shape.edge * shape.edge;
    std::vector<double> times;
    int unfair = 0;
    std::uint64_t seed = 0;
    for (auto _ : state) {
        const int at = static_cast<int>(seed % static_cast<std::uint64_t>(cells));
        const Cell first{at / (shape.edge * shape.edge), at / shape.edge % shape.edge, at % shape.edge};
        const auto start = std::chrono::steady_clock::now();
        const Array3<bool> mines =
            FairBoards::Layout({GameMode::NO_GUESS, level, seed, first}, shape.edge, shape.mines);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        times.push_back(took.count() * 1e3);
        unfair += FairBoards::PlayFrom(mines, shape.mines, first) != Opening::CLEARED;
        ++seed;
    }
    state.counters["median_ms"] = Quantile(times, 0.5);
    state.counters["p99_ms"] = Quantile(times, 0.99);
    state.counters["max_ms"] = Quantile(times, 1.0);
    state.counters["boards"] = static_cast<double>(times.size());
    state.counters["not_cleared"] = unfair;
}
BENCHMARK(BM_NoGuessBoard)
    ->DenseRange(0, 3)
    ->ArgName("level")
    ->Iterations(kBoards)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// A thousand boards of each mode from the first dig at the start cursor, as the game opens:
// the share exact play cannot clear without a guess, and the share the first dig wins alone.
void BM_GuessShare(benchmark::State& state) {
    const auto mode = static_cast<GameMode>(state.range(0));
    const auto level = static_cast<GameLevel>(state.range(1));
    const Shape shape = ShapeOf(level);
    const Cell start{0, 0, 0};
    int guess = 0;
    int alone = 0;
    for (auto _ : state) {
        guess = alone = 0;
        engine::RandomStream classic{22};
        for (std::uint64_t seed = 0; seed < kBoards; ++seed) {
            const Array3<bool> mines =
                mode == GameMode::CLASSIC
                    ? PlayRules::PlaceMines(shape.edge, shape.mines, start,
                                            [&](int min, int max) { return classic.Range(min, max); })
                    : FairBoards::Layout({mode, level, seed, start}, shape.edge, shape.mines);
            const Opening opening = FairBoards::PlayFrom(mines, shape.mines, start);
            guess += opening == Opening::NEEDS_GUESS;
            alone += opening == Opening::WON_BY_FIRST_DIG;
        }
    }
    state.counters["needs_guess_pct"] = 100.0 * guess / kBoards;
    state.counters["won_by_first_dig_pct"] = 100.0 * alone / kBoards;
}
BENCHMARK(BM_GuessShare)
    ->ArgsProduct({{static_cast<int>(GameMode::CLASSIC), static_cast<int>(GameMode::NO_GUESS)}, {0, 1, 2, 3}})
    ->ArgNames({"mode", "level"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace voxtrench
