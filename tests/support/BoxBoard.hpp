#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "field/Board.hpp"

namespace voxtrench::testing {

// A board of any box a character a cell: '.' undug, '*' an undug mine, 'f' a flag, 'F' a flag on
// a mine, '_' dug. A row runs along z, the rows of a layer are y = 0, 1, ... parted by spaces, and
// '|' parts the layers of x: "._* | ..." is a box of 2 x 1 x 3. The mine total is the mines shown.
inline Board BoxBoard(std::string_view text) {
    std::vector<std::vector<std::string>> layers(1);
    std::string row;
    const auto endRow = [&] {
        if (!row.empty()) layers.back().push_back(row);
        row.clear();
    };
    for (const char c : text) {
        if (c == ' ') {
            endRow();
        } else if (c == '|') {
            endRow();
            layers.emplace_back();
        } else {
            row += c;
        }
    }
    endRow();
    const int sizeX = static_cast<int>(layers.size());
    const int sizeY = static_cast<int>(layers[0].size());
    const int sizeZ = static_cast<int>(layers[0][0].size());
    Board board{Array3<bool>(sizeX, sizeY, sizeZ, false),
                Array3<MineFieldCurrentState>(sizeX, sizeY, sizeZ, MineFieldCurrentState::UNDIGGED),
                MineFieldCurrentRotateAngle::_0, 0};
    for (int x = 0; x < sizeX; ++x) {
        EXPECT_EQ(static_cast<int>(layers[static_cast<std::size_t>(x)].size()), sizeY) << "not a box: " << text;
        for (int y = 0; y < sizeY; ++y) {
            const std::string& cells = layers[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
            EXPECT_EQ(static_cast<int>(cells.size()), sizeZ) << "not a box: " << text;
            for (int z = 0; z < sizeZ && z < static_cast<int>(cells.size()); ++z) {
                const char c = cells[static_cast<std::size_t>(z)];
                board.mines(x, y, z) = c == '*' || c == 'F';
                board.states(x, y, z) = c == '_'               ? MineFieldCurrentState::DIGGED
                                        : c == 'f' || c == 'F' ? MineFieldCurrentState::FLAG
                                                               : MineFieldCurrentState::UNDIGGED;
                board.mineCount += board.mines(x, y, z);
            }
        }
    }
    return board;
}

}  // namespace voxtrench::testing
