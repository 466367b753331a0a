#pragma once

#include <vector>

#include "field/Board.hpp"
#include "field/Cell.hpp"

// Exact play as a function of a board: what the player can know for certain from what is shown.
namespace voxtrench::Solver {

// The undug cells whose content follows from the board, each list in x, y, z order.
struct Deduction {
    // No layout that agrees with the board puts a mine here.
    std::vector<Cell> safe;
    // Every layout that agrees with the board puts a mine here.
    std::vector<Cell> mines;
};

// Reads only what a player sees: the count of each dug cell and the board's mine total. A flag is
// the player's opinion, so a flagged cell is as unknown as an undug one. Single-cell rules come
// first; the cells they leave open are settled by trying every layout of each group of cells the
// counts tie together, weighed against the mine total and the cells no count reaches.
Deduction Solve(const Board& board);

}  // namespace voxtrench::Solver
