#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "field/FairBoards.hpp"
#include "support/BoxBoard.hpp"

namespace voxtrench {
namespace {

using FairBoards::BoardKey;
using FairBoards::Opening;
using testing::BoxBoard;

struct OpeningCase {
    std::string_view name;
    std::string_view mines;
    Cell firstDig;
    Opening opening;
};

void PrintTo(const OpeningCase& tried, std::ostream* out) {
    *out << tried.name;
}

class PlayFromTable : public ::testing::TestWithParam<OpeningCase> {};

TEST_P(PlayFromTable, TellsHowExactPlayFaresFromTheFirstDig) {
    const Board board = BoxBoard(GetParam().mines);
    EXPECT_EQ(FairBoards::PlayFrom(board.mines, board.mineCount, GetParam().firstDig), GetParam().opening)
        << GetParam().mines;
}

INSTANTIATE_TEST_SUITE_P(Boards, PlayFromTable,
                         ::testing::Values(
                             // The spread stops at the count next to the last cell, which is the mine.
                             OpeningCase{"SpreadDigsEverySafeCell", "...*", {0, 0, 0}, Opening::WON_BY_FIRST_DIG},
                             // The count of 1 names the mine, and the total then clears the cell beyond it.
                             OpeningCase{"CountAndTotalClearTheRest", "...*.", {0, 0, 0}, Opening::CLEARED},
                             // Two mines for the last three cells, one of them named: the other two are a coin toss.
                             OpeningCase{"LastTwoCellsAreACoinToss", "..*.*", {0, 0, 0}, Opening::NEEDS_GUESS},
                             OpeningCase{"EasyWithTheFarCornerSafe", ".. .* | .* *.", {0, 0, 0}, Opening::CLEARED},
                             OpeningCase{"DiggingAMineIsNoClear", "*..", {0, 0, 0}, Opening::NEEDS_GUESS}),
                         [](const ::testing::TestParamInfo<OpeningCase>& info) {
                             return std::string(info.param.name);
                         });

struct Level {
    GameLevel level;
    std::int32_t edge;
    std::int32_t mines;
};

constexpr Level kDefaultLevels[] = {
    {GameLevel::EASY, 2, 3}, {GameLevel::NORMAL, 3, 6}, {GameLevel::HARD, 4, 12}, {GameLevel::EXPERT, 5, 24}};

int MinesOf(const Array3<bool>& mines) {
    int count = 0;
    for (const bool mine : mines)
        count += mine;
    return count;
}

bool NearAMine(const Array3<bool>& mines, const Cell& cell) {
    bool near = mines(cell.x, cell.y, cell.z);
    ForEachFaceNeighbour(mines, cell.x, cell.y, cell.z, [&](int x, int y, int z) { near = near || mines(x, y, z); });
    return near;
}

// The placement rule holds, and exact play clears the board from its first dig but not by it.
TEST(FairBoardsTest, LayoutsAreClassicPlacementsClearedWithoutAGuess) {
    for (const Level& level : kDefaultLevels)
        for (std::uint64_t seed = 0; seed < 40; ++seed) {
            const Cell first{static_cast<int>(seed) % level.edge, static_cast<int>(seed / 2) % level.edge,
                             static_cast<int>(seed / 3) % level.edge};
            const Array3<bool> mines =
                FairBoards::Layout({GameMode::NO_GUESS, level.level, seed, first}, level.edge, level.mines);
            SCOPED_TRACE("level edge " + std::to_string(level.edge) + ", seed " + std::to_string(seed));
            EXPECT_EQ(mines.GetLength(0), level.edge);
            EXPECT_EQ(MinesOf(mines), level.mines);
            EXPECT_FALSE(NearAMine(mines, first));
            EXPECT_EQ(FairBoards::PlayFrom(mines, level.mines, first), Opening::CLEARED);
        }
}

std::vector<int> MineIndices(const Array3<bool>& mines) {
    std::vector<int> indices;
    for (const bool* cell = mines.begin(); cell != mines.end(); ++cell)
        if (*cell) indices.push_back(static_cast<int>(cell - mines.begin()));
    return indices;
}

// Every part of the key names another board; the same key, the same board.
TEST(FairBoardsTest, KeyAloneNamesTheBoard) {
    const BoardKey key{GameMode::NO_GUESS, GameLevel::EXPERT, 7, {0, 0, 0}};
    const auto layout = [](const BoardKey& other) { return MineIndices(FairBoards::Layout(other, 5, 24)); };
    EXPECT_EQ(layout(key), layout(key));
    BoardKey daily = key;
    daily.mode = GameMode::DAILY;
    BoardKey hard = key;
    hard.level = GameLevel::HARD;
    BoardKey seed = key;
    seed.seed = 8ull << 32 | 7;
    BoardKey first = key;
    first.firstDig = {0, 0, 1};
    for (const BoardKey& other : {daily, hard, seed, first})
        EXPECT_NE(layout(other), layout(key));
}

// A player on the page and one on the desktop must get this board for this key: these are the
// mines it drew when it was written down.
TEST(FairBoardsTest, KeyNamesTheSameBoardOnEveryBuild) {
    EXPECT_EQ(MineIndices(FairBoards::Layout({GameMode::DAILY, GameLevel::EXPERT, 20270105, {2, 2, 2}}, 5, 24)),
              (std::vector<int>{3,  4,  11, 14, 18, 19, 27, 30,  31,  34,  49,  52,
                                54, 58, 59, 60, 68, 75, 89, 103, 112, 115, 119, 122}));
}

// EASY with 4 mines fills every cell beyond the first dig's neighbours, so the first dig always
// wins alone: no fair board exists, and the game still gets one.
TEST(FairBoardsTest, ConfigurationWithNoFairBoardStillGetsOne) {
    const Array3<bool> mines = FairBoards::Layout({GameMode::NO_GUESS, GameLevel::EASY, 1, {0, 0, 0}}, 2, 4);
    EXPECT_EQ(MinesOf(mines), 4);
    EXPECT_FALSE(NearAMine(mines, {0, 0, 0}));
}

}  // namespace
}  // namespace voxtrench
