#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "field/Board.hpp"

namespace voxtrench::testing {

// A board a character a cell: '.' undug, '*' an undug mine, 'f' a flag, 'F' a flag on a mine,
// '_' dug. A row runs along z, the rows of a layer are y = 0, 1, ... and '|' parts the layers of x,
// so "_. F. | .. .." is a cube of edge 2 whose (0, 0, 0) is dug and whose (0, 1, 0) is a flagged mine.
inline Board Parse(std::string_view text) {
    using State = MineFieldCurrentState;
    std::string cells;
    for (const char c : text)
        if (c != ' ' && c != '|') cells += c;
    int edge = 1;
    while (edge * edge * edge < static_cast<int>(cells.size()))
        ++edge;
    EXPECT_EQ(edge * edge * edge, static_cast<int>(cells.size())) << "not a cube: " << text;
    Board board{Array3<bool>(edge, false), Array3<State>(edge, State::UNDIGGED), MineFieldCurrentRotateAngle::_0, 0};
    auto mine = board.mines.begin();
    auto state = board.states.begin();
    for (const char c : cells) {
        *mine++ = c == '*' || c == 'F';
        *state++ = c == '_' ? State::DIGGED : c == 'f' || c == 'F' ? State::FLAG : State::UNDIGGED;
        board.mineCount += c == '*' || c == 'F';
    }
    return board;
}

// The board in the same characters, a mine dug showing as '!'.
inline std::string Show(const Board& board) {
    using State = MineFieldCurrentState;
    const int edge = board.states.GetLength(0);
    std::string text;
    for (int x = 0; x < edge; ++x) {
        if (x > 0) text += " | ";
        for (int y = 0; y < edge; ++y) {
            if (y > 0) text += ' ';
            for (int z = 0; z < edge; ++z) {
                const bool mine = board.mines(x, y, z);
                switch (board.states(x, y, z)) {
                    case State::UNDIGGED:
                        text += mine ? '*' : '.';
                        break;
                    case State::FLAG:
                        text += mine ? 'F' : 'f';
                        break;
                    case State::DIGGED:
                        text += mine ? '!' : '_';
                        break;
                }
            }
        }
    }
    return text;
}

}  // namespace voxtrench::testing
