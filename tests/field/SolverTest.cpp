#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Random.hpp"
#include "field/PlayRules.hpp"
#include "field/Solver.hpp"
#include "support/BoxBoard.hpp"

namespace voxtrench {
namespace {

using State = MineFieldCurrentState;
using testing::BoxBoard;

// What the solver knows of each cell, laid out as BoxBoard reads boards: '_' dug, 's' certainly
// safe, 'm' certainly a mine, '?' either.
std::string Knowledge(const Board& board, const Solver::Deduction& deduction) {
    const auto in = [](const std::vector<Cell>& cells, const Cell& cell) {
        for (const Cell& listed : cells)
            if (listed == cell) return true;
        return false;
    };
    std::string text;
    for (int x = 0; x < board.states.GetLength(0); ++x) {
        if (x > 0) text += " | ";
        for (int y = 0; y < board.states.GetLength(1); ++y) {
            if (y > 0) text += ' ';
            for (int z = 0; z < board.states.GetLength(2); ++z) {
                const Cell cell{x, y, z};
                text += board.State(cell) == State::DIGGED ? '_'
                        : in(deduction.safe, cell)         ? 's'
                        : in(deduction.mines, cell)        ? 'm'
                                                           : '?';
            }
        }
    }
    return text;
}

struct SolverCase {
    std::string_view name;
    std::string_view board;
    std::string_view known;
};

void PrintTo(const SolverCase& tried, std::ostream* out) {
    *out << tried.name;
}

class SolverTable : public ::testing::TestWithParam<SolverCase> {};

TEST_P(SolverTable, KnowsWhatTheCountsAndTheMineTotalProve) {
    const Board board = BoxBoard(GetParam().board);
    EXPECT_EQ(Knowledge(board, Solver::Solve(board)), GetParam().known) << GetParam().board;
}

// Rows of one layer are planes with four neighbours a cell, a single row a line with two.
INSTANTIATE_TEST_SUITE_P(
    Boards, SolverTable,
    ::testing::Values(SolverCase{"ZeroClearsItsNeighboursOnly", "._..*.", "s_s???"},
                      SolverCase{"CountAsLargeAsItsCellsMarksThemMines", "*_*..", "m_mss"},
                      SolverCase{"OneSettledCountSettlesTheNext", "_._*.", "_s_ms"},
                      // The corner count's two cells hold its one mine, so the centre's other cells hold none.
                      SolverCase{"EnumerationFindsTheSubsetRule", "_*. ._. ..*", "_?? ?_s ?s?"},
                      // Both counts ask for one mine: the shared cell, or the two outer ones.
                      SolverCase{"MineTotalOfOneTakesTheSharedCell", "._*_.", "s_m_s"},
                      SolverCase{"MineTotalOfTwoTakesTheOuterCells", "*_._*", "m_s_m"},
                      // The cells no count reaches get what the counts leave of the total.
                      SolverCase{"LooseCellsKeepNoneLeftOver", "*_..", "?_?s"},
                      SolverCase{"LooseCellsTakeWhatIsLeftOver", "*_.*", "?_?m"},
                      SolverCase{"LooseCellsStayOpenWhileTheTotalAllowsBoth", "*_...*", "?_????"},
                      // A flag is the player's opinion, whether right or wrong.
                      SolverCase{"FlagOnASafeCellIsStillProvedSafe", "_f*", "_sm"},
                      SolverCase{"FlagOnAMineProvesNothing", "F_.*", "?_?m"},
                      SolverCase{"NoCountLeavesEveryCellOpen", ".*.*", "????"},
                      SolverCase{"EveryCellAMine", "**", "mm"},
                      // EASY after a first dig at a corner: the three dug neighbours see the cells beyond.
                      SolverCase{"EasyWithTheFarCornerSafe", "__ _* | _* *.", "__ _m | _m ms"},
                      SolverCase{"EasyWithAnEdgeCellSafe", "__ _* | _* .*", "__ _m | _m sm"},
                      // A count sees the six cells sharing a face, never one sharing only an edge.
                      SolverCase{"InnerCountSeesItsSixFaceNeighbours", ".*. ... ... | ... ._. ... | ... ... ...",
                                 "??? ?s? ??? | ?s? s_s ?s? | ??? ?s? ???"}),
    [](const ::testing::TestParamInfo<SolverCase>& info) { return std::string(info.param.name); });

// Every layout of the board's mine total over its undug cells that gives each dug cell its count.
class BruteForce {
public:
    explicit BruteForce(const Board& board) {
        const int edge = board.states.GetLength(0);
        std::vector<int> bit(static_cast<std::size_t>(edge * edge * edge), -1);
        for (int x = 0; x < edge; ++x)
            for (int y = 0; y < edge; ++y)
                for (int z = 0; z < edge; ++z)
                    if (board.states(x, y, z) != State::DIGGED) {
                        bit[static_cast<std::size_t>((x * edge + y) * edge + z)] = static_cast<int>(undug_.size());
                        undug_.push_back({x, y, z});
                    }
        for (int x = 0; x < edge; ++x)
            for (int y = 0; y < edge; ++y)
                for (int z = 0; z < edge; ++z) {
                    if (board.states(x, y, z) != State::DIGGED) continue;
                    std::uint32_t around = 0;
                    ForEachFaceNeighbour(board.states, x, y, z, [&](int nx, int ny, int nz) {
                        const int index = bit[static_cast<std::size_t>((nx * edge + ny) * edge + nz)];
                        if (index >= 0) around |= 1u << index;
                    });
                    counts_.push_back({around, board.MinesAround({x, y, z})});
                }
        const auto cells = static_cast<int>(undug_.size());
        EXPECT_LE(cells, 31);
        const std::uint64_t all = (std::uint64_t{1} << cells) - 1;
        // Every set of mineCount bits among the undug cells, in increasing order (Gosper's step).
        std::uint64_t layout = (std::uint64_t{1} << board.mineCount) - 1;
        while (layout <= all) {
            if (Agrees(static_cast<std::uint32_t>(layout))) {
                mineSeen_ |= static_cast<std::uint32_t>(layout);
                safeSeen_ |= static_cast<std::uint32_t>(~layout & all);
            }
            if (layout == 0) break;
            const std::uint64_t low = layout & (~layout + 1);
            const std::uint64_t ripple = layout + low;
            layout = (((ripple ^ layout) >> 2) / low) | ripple;
        }
    }

    std::vector<Cell> Safe() const { return Only(safeSeen_ & ~mineSeen_); }
    std::vector<Cell> Mines() const { return Only(mineSeen_ & ~safeSeen_); }

private:
    struct Count {
        std::uint32_t around;
        int mines;
    };

    bool Agrees(std::uint32_t layout) const {
        for (const Count& count : counts_)
            if (std::popcount(layout & count.around) != count.mines) return false;
        return true;
    }

    std::vector<Cell> Only(std::uint32_t cells) const {
        std::vector<Cell> listed;
        for (std::size_t index = 0; index < undug_.size(); ++index)
            if (cells & (1u << index)) listed.push_back(undug_[index]);
        return listed;
    }

    std::vector<Cell> undug_;
    std::vector<Count> counts_;
    std::uint32_t mineSeen_ = 0;
    std::uint32_t safeSeen_ = 0;
};

// NORMAL games dug from a random first cell, then one random safe cell at a time, as a player
// with luck would: at each step the solver must know exactly what every agreeing layout shows.
TEST(SolverTest, AgreesWithEveryLayoutAtNormal) {
    constexpr int kEdge = 3;
    constexpr int kMines = 6;
    engine::RandomStream stream{22};
    const auto draw = [&](int min, int max) { return stream.Range(min, max); };
    int steps = 0;
    int proved = 0;
    for (int game = 0; game < 40; ++game) {
        const Cell first{draw(0, kEdge), draw(0, kEdge), draw(0, kEdge)};
        Board board{PlayRules::PlaceMines(kEdge, kMines, first, draw), Array3<State>(kEdge, State::UNDIGGED),
                    MineFieldCurrentRotateAngle::_0, kMines};
        board = PlayRules::Dig(board, first).board;
        while (!PlayRules::IsClear(board)) {
            const Solver::Deduction deduction = Solver::Solve(board);
            const BruteForce brute(board);
            ASSERT_EQ(Knowledge(board, deduction), Knowledge(board, {brute.Safe(), brute.Mines()}))
                << "game " << game << ", step " << steps;
            ++steps;
            proved += static_cast<int>(deduction.safe.size() + deduction.mines.size());
            std::vector<Cell> safe;
            for (int x = 0; x < kEdge; ++x)
                for (int y = 0; y < kEdge; ++y)
                    for (int z = 0; z < kEdge; ++z)
                        if (!board.mines(x, y, z) && board.states(x, y, z) != State::DIGGED) safe.push_back({x, y, z});
            const Cell next = safe[static_cast<std::size_t>(draw(0, static_cast<int>(safe.size())))];
            board = PlayRules::Dig(board, next).board;
        }
    }
    // The games are long enough, and the solver's findings many enough, to mean something.
    EXPECT_GT(steps, 100);
    EXPECT_GT(proved, 500);
}

}  // namespace
}  // namespace voxtrench
