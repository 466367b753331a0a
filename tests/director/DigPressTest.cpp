/*
 * Checks DigPress::Press as a table: each row gives the counters, a board and a cursor, and states
 * the counters, board, flags and end that must come back. Boards are written and compared as text
 * through Parse and Show. Every row starts from its own state, so the order of rows does not
 * matter.
 */
#include <gtest/gtest.h>

#include <string>

#include "director/DigPress.hpp"
#include "support/BoardText.hpp"

namespace voxtrench {
namespace {

using DigPress::End;
using testing::Parse;
using testing::Show;

constexpr GameScene kStart = GameScene::START_GAME;
constexpr GameScene kPlaying = GameScene::PLAYING_GAME;

// Every branch of a press of DIG on cubes of edge 2, in the board characters of the play rules'
// tests.
TEST(DigPressTest, ThePressOpensDigsCountsAndEndsAsTheBoardAndCountersSay) {
    // In the board text '.' is a covered safe cell, '_' a dug one and '*' a mine; 'f' is a flag on
    // a safe cell and 'F' a flag on a mine.
    struct Row {
        DigPress::Counters before;
        const char* board;
        // Indexes run from the outside in: the half of the text around '|', the pair within it,
        // the character within the pair. {1, 1, 0} is the first character of the last pair.
        Cell cursor;
        // The count rises by one for a press, not for each cell opened: the first row opens seven
        // cells and goes from 0 to 1. A press on a flag, or on a figure without its flags, leaves
        // it alone.
        DigPress::Counters after;
        bool startsTimer;
        // Around means sharing a face. In the row that only repaints with a count of 4, the
        // covered cells touch the cursor's cell by an edge or corner at most, so nothing is left
        // to dig.
        bool digsAround;
        // Cleared needs every safe cell dug, flagged ones included: the last row opens its last
        // covered safe cell but ends as Dug, because the 'f' cell is still closed.
        End end;
        // After a loss the mine keeps its '*', but safe cells dug by the same press stay open, as
        // {1, 0, 0} does in the row with the wrong flag.
        const char* boardAfter;
        const char* name;
    };
    // clang-format off
    const Row rows[] = {
        // before      board            cursor     after          timer  around end           board after
        {{kStart, 0},   ".. .. | .. .*", {0, 0, 0}, {kPlaying, 1}, true,  false, End::Cleared, "__ __ | __ _*",
         "the first dig opens the game, and a spread over every safe cell clears it at once"},
        {{kStart, 0},   "f. .. | .. .*", {0, 0, 0}, {kPlaying, 0}, true,  false, End::Nothing, "f. .. | .. .*",
         "the first dig on a flag still opens the game and starts the timer, and digs nothing"},
        {{kPlaying, 1}, ".. .* | .. *.", {0, 0, 1}, {kPlaying, 2}, false, false, End::Dug,     "._ .* | .. *.",
         "a dig next to a mine opens one cell, and the game goes on"},
        {{kPlaying, 1}, ".. .* | .. *.", {0, 1, 1}, {kPlaying, 2}, false, false, End::Lost,    ".. .* | .. *.",
         "a dig on a mine loses and leaves the cell as it was"},
        {{kPlaying, 3}, "_. F. | .. ..", {0, 0, 0}, {kPlaying, 4}, false, true,  End::Cleared, "__ F_ | __ __",
         "a figure whose flag matches its count digs around, and here clears the cube"},
        {{kPlaying, 3}, "_* f_ | ._ __", {0, 0, 0}, {kPlaying, 4}, false, true,  End::Lost,    "_* f_ | __ __",
         "a figure whose flag is wrong digs around into its mine and loses"},
        {{kPlaying, 3}, "__ F. | _. ..", {0, 0, 0}, {kPlaying, 4}, false, true,  End::Repaint, "__ F. | _. ..",
         "a figure with its flags matched and nothing left to dig counts, and only repaints"},
        {{kPlaying, 3}, "_. *. | .. ..", {0, 0, 0}, {kPlaying, 3}, false, false, End::Repaint, "_. *. | .. ..",
         "a figure without its flags digs nothing and does not count"},
        {{kPlaying, 3}, "__ __ | _. .*", {0, 0, 0}, {kPlaying, 3}, false, false, End::Repaint, "__ __ | _. .*",
         "a dug cell with no mine around digs nothing and does not count"},
        {{kPlaying, 3}, "f. .. | .. .*", {0, 0, 0}, {kPlaying, 3}, false, false, End::Nothing, "f. .. | .. .*",
         "a flag in play: nothing at all"},
        {{kPlaying, 3}, "__ f_ | __ .*", {1, 1, 0}, {kPlaying, 4}, false, false, End::Dug,     "__ f_ | __ _*",
         "a flag on a safe cell keeps a dug-out cube open"},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const DigPress::Result press = DigPress::Press(row.before, Parse(row.board), row.cursor);
        EXPECT_EQ(press.counters.scene, row.after.scene);
        EXPECT_EQ(press.counters.digSum, row.after.digSum);
        EXPECT_EQ(press.startsTimer, row.startsTimer);
        EXPECT_EQ(press.digsAround, row.digsAround);
        EXPECT_EQ(press.end, row.end);
        EXPECT_EQ(Show(press.outcome.board), row.boardAfter);
        // Ties the board's outcome to the end in both directions: a mine is hit in the Lost rows
        // and in no others.
        EXPECT_EQ(press.outcome.hitMine, row.end == End::Lost);
    }
}

}  // namespace
}  // namespace voxtrench
