#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "core/GameEnum.hpp"
#include "field/Array3.hpp"
#include "field/Cell.hpp"

namespace voxtrench {

// One game's board as a value: where the mines lie, what the player has done to each cell (the
// states' lengths are the cube's edge), how many quarter turns the cube has made and how many mines
// the level holds. The play rules read nothing else, so each can be tried on a board of a few cells.
struct Board {
    Array3<bool> mines;
    Array3<MineFieldCurrentState> states;
    MineFieldCurrentRotateAngle turn = MineFieldCurrentRotateAngle::_0;
    std::int32_t mineCount = 0;

    bool IsMine(const Cell& cell) const { return mines(cell.x, cell.y, cell.z); }
    MineFieldCurrentState State(const Cell& cell) const { return states(cell.x, cell.y, cell.z); }
    MineFieldCurrentState& State(const Cell& cell) { return states(cell.x, cell.y, cell.z); }
    std::int32_t MinesAround(const Cell& cell) const {
        return CountFaceNeighbours(mines, cell.x, cell.y, cell.z, true);
    }
    std::int32_t CountAround(const Cell& cell, MineFieldCurrentState state) const {
        return CountFaceNeighbours(states, cell.x, cell.y, cell.z, state);
    }
};

// A board after one play rule, and what the rule did to it.
struct Outcome {
    explicit Outcome(Board before) : board(std::move(before)) {}

    Board board;
    // The cells whose state the rule changed, in the order it changed them.
    std::vector<Cell> changed;
    // A dig reached a mine, the one at `mineCell`, whose cell keeps its state.
    bool hitMine = false;
    Cell mineCell;

    // The flag sound is for planting only, never for taking flags away.
    bool Planted() const { return !changed.empty() && board.State(changed.front()) == MineFieldCurrentState::FLAG; }
};

}  // namespace voxtrench
