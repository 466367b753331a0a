// The no-guess boards' generation timed where the page runs them: built by emscripten and run
// under Node by bench/fair_boards_wasm.sh, since Google Benchmark has no build for the page. The
// same boards as the native benchmark's BM_NoGuessBoard: per level, a thousand keys, the first dig
// walking through every cell of the cube.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "field/FairBoards.hpp"

namespace {

using voxtrench::Array3;
using voxtrench::Cell;
using voxtrench::GameLevel;
using voxtrench::GameMode;
namespace FairBoards = voxtrench::FairBoards;

struct Level {
    const char* name;
    GameLevel level;
    std::int32_t edge;
    std::int32_t mines;
};

constexpr Level kLevels[] = {{"EASY", GameLevel::EASY, 2, 3},
                             {"NORMAL", GameLevel::NORMAL, 3, 6},
                             {"HARD", GameLevel::HARD, 4, 12},
                             {"EXPERT", GameLevel::EXPERT, 5, 24}};
constexpr int kBoards = 1000;

double Quantile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1))];
}

}  // namespace

int main() {
    for (const Level& level : kLevels) {
        const int cells = level.edge * level.edge * level.edge;
        std::vector<double> times;
        int notCleared = 0;
        for (std::uint64_t seed = 0; seed < kBoards; ++seed) {
            const int at = static_cast<int>(seed % static_cast<std::uint64_t>(cells));
            const Cell first{at / (level.edge * level.edge), at / level.edge % level.edge, at % level.edge};
            const auto start = std::chrono::steady_clock::now();
            const Array3<bool> mines =
                FairBoards::Layout({GameMode::NO_GUESS, level.level, seed, first}, level.edge, level.mines);
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
            times.push_back(took.count());
            notCleared += FairBoards::PlayFrom(mines, level.mines, first) != FairBoards::Opening::CLEARED;
        }
        std::printf("%-7s boards=%d median_ms=%.4f p99_ms=%.4f max_ms=%.4f not_cleared=%d\n", level.name, kBoards,
                    Quantile(times, 0.5), Quantile(times, 0.99), Quantile(times, 1.0), notCleared);
    }
}
