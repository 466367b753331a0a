#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "field/PlayRules.hpp"
#include "support/BoardText.hpp"

namespace voxtrench {
namespace {

using State = MineFieldCurrentState;
using Angle = MineFieldCurrentRotateAngle;
using Direction = CursorMoveDirection;
using testing::Parse;
using testing::Show;

bool Before(const Cell& a, const Cell& b) {
    return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z);
}

// What a rule reports as changed must be exactly the cells whose state differs, each once.
void ExpectChangedCells(const Board& before, const Outcome& outcome) {
    std::vector<Cell> differing;
    const int edge = before.states.GetLength(0);
    for (int x = 0; x < edge; ++x)
        for (int y = 0; y < edge; ++y)
            for (int z = 0; z < edge; ++z)
                if (before.states(x, y, z) != outcome.board.states(x, y, z)) differing.push_back({x, y, z});
    std::vector<Cell> changed = outcome.changed;
    std::sort(changed.begin(), changed.end(), Before);
    EXPECT_EQ(changed, differing);
}

struct RuleCase {
    const char* name;
    const char* before;
    Cell cell;
    const char* after;
};

// Digging: a figure opens alone, a cell with no mined neighbour spreads through flags as far as
// the figures around it, and a mine is reported without being dug.
TEST(PlayRulesTest, Dig) {
    struct Case : RuleCase {
        bool hitMine;
    };
    const Case cases[] = {
        {{"a figure opens alone",
          "*.. ... ... | ... ... ... | ... ... ...",
          {1, 0, 0},
          "*.. ... ... | _.. ... ... | ... ... ..."},
         false},
        {{"a zero spreads over every safe cell, through a flag",
          "*.. ... f.. | ... ... ... | ... ... ...",
          {2, 2, 2},
          "*__ ___ ___ | ___ ___ ___ | ___ ___ ___"},
         false},
        {{"the spread stops at figures, so a walled-in cell stays undug",
          ".*. *.. ... | *.. ... ... | ... ... ...",
          {2, 2, 2},
          ".*_ *__ ___ | *__ ___ ___ | ___ ___ ___"},
         false},
        {{"a mine is not dug", "*. .. | .. ..", {0, 0, 0}, "*. .. | .. .."}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Board before = Parse(c.before);
        const Outcome outcome = PlayRules::Dig(before, c.cell);
        EXPECT_EQ(Show(outcome.board), c.after);
        EXPECT_EQ(outcome.hitMine, c.hitMine);
        ExpectChangedCells(before, outcome);
    }
}

// "DIG AROUND" on a dug figure: only when its flagged neighbours match a count above zero; it
// passes over flags and cells an earlier neighbour's spread has dug, and stops at a mine.
TEST(PlayRulesTest, DigAround) {
    struct Case : RuleCase {
        bool digs;
        bool hitMine;
    };
    const Case cases[] = {
        {{"the flags match: the rest is dug, spreading; a cell the spread reached is not dug again",
          "_. F. | .. ..",
          {0, 0, 0},
          "__ F_ | __ __"},
         true,
         false},
        {{"one flag short of the count", "_. F. | *. ..", {0, 0, 0}, "_. F. | *. .."}, false, false},
        {{"more flags than the count", "_f F. | .. ..", {0, 0, 0}, "_f F. | .. .."}, false, false},
        {{"a count of zero", "_. .. | .. .*", {0, 0, 0}, "_. .. | .. .*"}, false, false},
        {{"a wrong flag lets it reach a mine: the neighbours before are dug, those after stay",
          ".*. ... ... | ... ._f .*. | ... ... .*.",
          {1, 1, 1},
          ".*. ._. ... | ._. ._f .*. | ... ._. .*."},
         true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Board before = Parse(c.before);
        EXPECT_EQ(PlayRules::CanDigAround(before, c.cell), c.digs);
        if (!c.digs) continue;
        const Outcome outcome = PlayRules::DigAround(before, c.cell);
        EXPECT_EQ(Show(outcome.board), c.after);
        EXPECT_EQ(outcome.hitMine, c.hitMine);
        ExpectChangedCells(before, outcome);
    }
}

TEST(PlayRulesTest, TheChordStopsAtTheMineInTheNeighboursFixedOrder) {
    const Outcome outcome = PlayRules::DigAround(Parse(".*. ... ... | ... ._f .*. | ... ... .*."), {1, 1, 1});
    EXPECT_EQ(outcome.changed, (std::vector<Cell>{{0, 1, 1}, {2, 1, 1}, {1, 0, 1}}));
}

// The end of a lost game shows which mine was dug: under the cursor, or a neighbour of a chord.
TEST(PlayRulesTest, ALossNamesTheMineItDug) {
    const Outcome dug = PlayRules::Dig(Parse("_. .. | .* .."), {1, 0, 1});
    ASSERT_TRUE(dug.hitMine);
    EXPECT_EQ(dug.mineCell, (Cell{1, 0, 1}));
    const Outcome chord = PlayRules::DigAround(Parse(".*. ... ... | ... ._f .*. | ... ... .*."), {1, 1, 1});
    ASSERT_TRUE(chord.hitMine);
    EXPECT_EQ(chord.mineCell, (Cell{1, 2, 1}));
}

// FLAG toggles an undug cell's flag; on a dug cell it flags every undug neighbour while any is
// left, else takes every neighbour's flag away. Only planting is "planted" (the flag sound).
TEST(PlayRulesTest, Flag) {
    struct Case : RuleCase {
        bool planted;
    };
    // The dug cell (0, 0, 0) of these boards has the neighbours (0, 0, 1), (0, 1, 0) and (1, 0, 0).
    const Case cases[] = {
        {{"an undug cell takes a flag", "_. .. | .. ..", {0, 0, 1}, "_f .. | .. .."}, true},
        {{"a flag comes away", "_f .. | .. ..", {0, 0, 1}, "_. .. | .. .."}, false},
        {{"a flag on a mine comes away", "_. F. | .. ..", {0, 1, 0}, "_. *. | .. .."}, false},
        {{"two undug neighbours are flagged", "_. .. | _. ..", {0, 0, 0}, "_f f. | _. .."}, true},
        {{"the only undug neighbour is flagged", "__ _. | .. ..", {0, 0, 0}, "__ _. | f. .."}, true},
        {{"an undug neighbour is flagged and a flag stays", "_f _. | .. ..", {0, 0, 0}, "_f _. | f. .."}, true},
        {{"with no undug neighbour left, both flags come away", "_f F. | _. ..", {0, 0, 0}, "_. *. | _. .."}, false},
        {{"with no undug neighbour left, the single flag comes away", "__ f. | _. ..", {0, 0, 0}, "__ .. | _. .."},
         false},
        {{"every neighbour dug: nothing changes", "__ _. | _. ..", {0, 0, 0}, "__ _. | _. .."}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Board before = Parse(c.before);
        const Outcome outcome = PlayRules::Flag(before, c.cell);
        EXPECT_EQ(Show(outcome.board), c.after);
        EXPECT_EQ(outcome.Planted(), c.planted);
        ExpectChangedCells(before, outcome);
    }
}

TEST(PlayRulesTest, WinNeedsEverySafeCellDug) {
    const struct {
        const char* board;
        bool clear;
    } cases[] = {
        {"*. .. | .. ..", false}, {"*_ __ | __ __", true},  {"F_ __ | __ __", true},
        {"*f __ | __ __", false}, {"*. __ | __ __", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlayRules::IsClear(Parse(c.board)), c.clear) << c.board;
}

// The X and Z buttons follow the cube's quarter turns about Y; the Y buttons never turn.
TEST(PlayRulesTest, CursorButtonsAfterQuarterTurns) {
    const struct {
        Direction button;
        Direction at[4];
    } rows[] = {
        {Direction::UP_X, {Direction::UP_X, Direction::DOWN_Z, Direction::DOWN_X, Direction::UP_Z}},
        {Direction::DOWN_X, {Direction::DOWN_X, Direction::UP_Z, Direction::UP_X, Direction::DOWN_Z}},
        {Direction::UP_Z, {Direction::UP_Z, Direction::UP_X, Direction::DOWN_Z, Direction::DOWN_X}},
        {Direction::DOWN_Z, {Direction::DOWN_Z, Direction::DOWN_X, Direction::UP_Z, Direction::UP_X}},
        {Direction::UP_Y, {Direction::UP_Y, Direction::UP_Y, Direction::UP_Y, Direction::UP_Y}},
        {Direction::DOWN_Y, {Direction::DOWN_Y, Direction::DOWN_Y, Direction::DOWN_Y, Direction::DOWN_Y}},
    };
    for (const auto& row : rows) {
        for (int turn = 0; turn < 4; ++turn) {
            EXPECT_EQ(PlayRules::CellStep(row.button, static_cast<Angle>(turn)), row.at[turn])
                << "button " << static_cast<int>(row.button) << ", turn " << turn;
        }
        EXPECT_EQ(PlayRules::CellStep(row.button, static_cast<Angle>(4)), std::nullopt);
    }
    EXPECT_EQ(PlayRules::CellStep(static_cast<Direction>(6), Angle::_0), std::nullopt);
}

TEST(PlayRulesTest, CursorStepsWrapAroundTheFaces) {
    const Board board = Parse("... ... ... | ... ... ... | ... ... ...");
    const struct {
        Cell from;
        Direction step;
        Cell to;
    } cases[] = {
        {{1, 1, 1}, Direction::UP_X, {2, 1, 1}},   {{2, 1, 1}, Direction::UP_X, {0, 1, 1}},
        {{0, 1, 1}, Direction::DOWN_X, {2, 1, 1}}, {{1, 2, 1}, Direction::UP_Y, {1, 0, 1}},
        {{1, 0, 1}, Direction::DOWN_Y, {1, 2, 1}}, {{1, 1, 2}, Direction::UP_Z, {1, 1, 0}},
        {{1, 1, 0}, Direction::DOWN_Z, {1, 1, 2}}, {{1, 1, 1}, Direction::DOWN_Z, {1, 1, 0}},
    };
    for (const auto& c : cases) {
        const Cell to = PlayRules::Stepped(board, c.from, c.step);
        EXPECT_TRUE(to == c.to) << "step " << static_cast<int>(c.step) << " from " << c.from.x << c.from.y << c.from.z
                                << " reached " << to.x << to.y << to.z;
    }
}

// Each mine draws x, y and z in turn and draws all three again when they land on a mine or within
// one step of the cursor; a seed's game depends on exactly these draws.
TEST(PlayRulesTest, MinePlacementDraws) {
    const struct {
        const char* name;
        int edge;
        int mineCount;
        Cell cursor;
        std::vector<int> draws;
        const char* mines;
    } cases[] = {
        {"the cursor, a neighbour and a mine already placed are drawn again",
         2,
         3,
         {0, 0, 0},
         {0, 0, 0, 1, 0, 0, 1, 1, 0, 1, 1, 0, 0, 1, 1, 1, 1, 1},
         ".. .* | .. **"},
        {"a diagonal cell is far enough", 3, 1, {1, 1, 1}, {0, 0, 1}, ".*. ... ... | ... ... ... | ... ... ..."},
        {"no mines, no draws", 2, 0, {0, 0, 0}, {}, ".. .. | .. .."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::size_t next = 0;
        const auto draw = [&](int min, int max) {
            EXPECT_EQ(min, 0);
            EXPECT_EQ(max, c.edge);
            if (next == c.draws.size()) throw std::out_of_range("more draws than the case holds");
            return c.draws[next++];
        };
        const Board board{PlayRules::PlaceMines(c.edge, c.mineCount, c.cursor, draw),
                          Array3<State>(c.edge, State::UNDIGGED), Angle::_0, c.mineCount};
        EXPECT_EQ(Show(board), c.mines);
        EXPECT_EQ(next, c.draws.size()) << "draws left over";
    }
}

}  // namespace
}  // namespace voxtrench
