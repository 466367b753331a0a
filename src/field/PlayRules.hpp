#pragma once

#include <cstdint>
#include <optional>

#include "core/GameEnum.hpp"
#include "field/Array3.hpp"
#include "field/Board.hpp"
#include "field/Cell.hpp"

// The rules of play as functions of a board: each returns the board it makes and what changed,
// and leaves sounds, saves and the screen to its caller.
namespace voxtrench::PlayRules {

// The mines of a new game on a cube of `edge`: `mineCount` distinct cells, none on `cursor` nor on
// its face neighbours, so the first dug cell opens a region. `draw(min, max)` gives a uniform
// integer in [min, max); each mine draws x, then y, then z, and draws all three again when they
// land on a mine or next to the cursor, so one seed places the same mines on every build. The
// configuration is checked at load, so every draw has cells left to land on.
template <class Draw>
Array3<bool> PlaceMines(std::int32_t edge, std::int32_t mineCount, const Cell& cursor, Draw&& draw) {
    Array3<bool> mines(edge, false);
    for (std::int32_t placed = 0; placed < mineCount; ++placed) {
        while (true) {
            const int x = draw(0, edge);
            const int y = draw(0, edge);
            const int z = draw(0, edge);
            if (mines(x, y, z) || Distance({x, y, z}, cursor) < 2) continue;
            mines(x, y, z) = true;
            break;
        }
    }
    return mines;
}

bool IsDiggable(MineFieldCurrentState state, bool isFlagDiggable);
// Digs `cell`; a cell with no mined face neighbour spreads the dig to its neighbours, depth first
// and through flags. A mine is reported, not dug.
Outcome Dig(const Board& board, const Cell& cell);
// "DIG AROUND" is for a dug figure whose flagged face neighbours match its count.
bool CanDigAround(const Board& board, const Cell& cell);
// Digs the undug face neighbours in their fixed order, skipping flags, and stops at the first mine.
Outcome DigAround(const Board& board, const Cell& cell);
// A press of FLAG: an undug cell takes a flag, a flag comes away, a dug cell flags around.
Outcome Flag(const Board& board, const Cell& cell);
// Flags every undug face neighbour while any is left, else takes every neighbour's flag away; the
// cell's count plays no part.
Outcome FlagAround(const Board& board, const Cell& cell);
// Every safe cell dug; mines need no flags, and a flag on a safe cell keeps the game open.
bool IsClear(const Board& board);
// The cell axis a cursor button steps along after the cube's quarter turns about Y, so that the
// X and Z buttons keep their on-screen meaning; nothing for a turn or button outside the known ones.
std::optional<CursorMoveDirection> CellStep(CursorMoveDirection button, MineFieldCurrentRotateAngle turn);
// One step along a cell axis, wrapping around the cube's faces.
Cell Stepped(const Board& board, const Cell& cell, CursorMoveDirection step);

}  // namespace voxtrench::PlayRules
