/*
 * Plays each move on a copy of the given board and returns that copy with the cells it changed, so
 * a move counts only once the caller keeps the outcome's board. Digging one cell and digging
 * around share one recursive spread; the flag moves share one replacement of neighbour states.
 * Cursor movement takes two steps: CellStep turns a button into a cell axis, then Stepped moves
 * along it.
 */
#include "field/PlayRules.hpp"

#include <algorithm>

namespace voxtrench::PlayRules {

namespace {

using State = MineFieldCurrentState;

// A spread digs into the one board it returns, so that a cell it reaches twice is dug once.
void DigInto(Outcome& outcome, const Cell& cell) {
    Board& board = outcome.board;
    if (board.IsMine(cell)) {
        outcome.hitMine = true;
        outcome.mineCell = cell;
        return;
    }
    // Marked before the spread goes on: two neighbouring cells with count 0 would otherwise dig
    // each other without end.
    board.State(cell) = State::DIGGED;
    outcome.changed.push_back(cell);
    // A cell with a count is dug but ends the spread there. Only cells without mined neighbours
    // pass it on, so the spread itself never runs into a mine.
    if (board.MinesAround(cell) != 0) return;
    ForEachFaceNeighbour(board.states, cell.x, cell.y, cell.z, [&](int x, int y, int z) {
        if (IsDiggable(board.states(x, y, z), true)) DigInto(outcome, {x, y, z});
    });
}

Outcome NeighboursReplaced(const Board& board, const Cell& cell, State from, State to) {
    Outcome outcome(board);
    ForEachFaceNeighbour(board.states, cell.x, cell.y, cell.z, [&](int x, int y, int z) {
        // Neighbours in any other state stay as they are and are not reported as changed.
        if (board.states(x, y, z) != from) return;
        outcome.board.states(x, y, z) = to;
        outcome.changed.push_back({x, y, z});
    });
    return outcome;
}

Outcome WithState(const Board& board, const Cell& cell, State state) {
    Outcome outcome(board);
    outcome.board.State(cell) = state;
    outcome.changed.push_back(cell);
    return outcome;
}

}  // namespace

bool IsDiggable(State state, bool isFlagDiggable) {
    switch (state) {
        case State::UNDIGGED:
            return true;
        case State::FLAG:
            return isFlagDiggable;
        default:
            return false;
    }
}

Outcome Dig(const Board& board, const Cell& cell) {
    Outcome outcome(board);
    DigInto(outcome, cell);
    return outcome;
}

bool CanDigAround(const Board& board, const Cell& cell) {
    const std::int32_t count = board.MinesAround(cell);
    // A count of 0 is refused first, since without flags 0 == 0 would pass. A count of 2 needs
    // exactly 2 flags; 1 or 3 will not do.
    return count > 0 && count == board.CountAround(cell, State::FLAG);
}

// All neighbours dig into one shared outcome, so cells opened before a mine is hit stay dug and
// listed as changed beside the mine.
Outcome DigAround(const Board& board, const Cell& cell) {
    Outcome outcome(board);
    ForEachFaceNeighbour(board.states, cell.x, cell.y, cell.z, [&](int x, int y, int z) {
        // A neighbour already dug by an earlier neighbour's spread is passed over.
        if (!outcome.hitMine && outcome.board.states(x, y, z) == State::UNDIGGED) DigInto(outcome, {x, y, z});
    });
    return outcome;
}

Outcome Flag(const Board& board, const Cell& cell) {
    switch (board.State(cell)) {
        case State::UNDIGGED:
            return WithState(board, cell, State::FLAG);
        case State::FLAG:
            return WithState(board, cell, State::UNDIGGED);
        case State::DIGGED:
            return FlagAround(board, cell);
    }
    // Reached only by a state outside the three above; the board comes back unchanged.
    return Outcome(board);
}

Outcome FlagAround(const Board& board, const Cell& cell) {
    // With two undug neighbours and one flagged, the first press flags the two and the next takes
    // all three flags away.
    if (board.CountAround(cell, State::UNDIGGED) > 0)
        return NeighboursReplaced(board, cell, State::UNDIGGED, State::FLAG);
    return NeighboursReplaced(board, cell, State::FLAG, State::UNDIGGED);
}

bool IsClear(const Board& board) {
    const auto notDug =
        std::count_if(board.states.begin(), board.states.end(), [](State state) { return state != State::DIGGED; });
    // Digging never marks a mine as dug, so the mines always remain in this count. With 125 cells
    // and 10 mines, the board is clear once 115 are dug.
    return notDug <= board.mineCount;
}

std::optional<CursorMoveDirection> CellStep(CursorMoveDirection button, MineFieldCurrentRotateAngle turn) {
    using D = CursorMoveDirection;
    // Rows are the turn count, columns the buttons UP_X, DOWN_X, UP_Z, DOWN_Z.
    static constexpr D kTurned[4][4] = {
        {D::UP_X, D::DOWN_X, D::UP_Z, D::DOWN_Z},
        {D::DOWN_Z, D::UP_Z, D::UP_X, D::DOWN_X},
        {D::DOWN_X, D::UP_X, D::DOWN_Z, D::UP_Z},
        {D::UP_Z, D::DOWN_Z, D::DOWN_X, D::UP_X},
    };
    const int row = static_cast<int>(turn);
    // Checked before the table is indexed, as a cast enum can hold a value outside the four rows.
    if (row < 0 || row > 3) return std::nullopt;
    switch (button) {
        // The cube turns about Y, so these two buttons mean the same at every turn.
        case D::UP_Y:
        case D::DOWN_Y:
            return button;
        case D::UP_X:
            // Each row is the one before it turned once more: UP_X gives DOWN_Z after one turn,
            // DOWN_X after two and UP_Z after three.
            return kTurned[row][0];
        case D::DOWN_X:
            return kTurned[row][1];
        case D::UP_Z:
            return kTurned[row][2];
        case D::DOWN_Z:
            return kTurned[row][3];
    }
    return std::nullopt;
}

Cell Stepped(const Board& board, const Cell& cell, CursorMoveDirection step) {
    // On an edge of 5, up from 4 gives 0 and down from 0 gives 4.
    const auto up = [](std::int32_t point, int length) { return point + 1 >= length ? 0 : point + 1; };
    const auto down = [](std::int32_t point, int length) { return point - 1 < 0 ? length - 1 : point - 1; };
    const Array3<State>& states = board.states;
    // Starts as a copy, so the other two coordinates carry over and an unknown step leaves the
    // cell where it is.
    Cell next = cell;
    switch (step) {
        case CursorMoveDirection::UP_X:
            next.x = up(cell.x, states.GetLength(0));
            break;
        case CursorMoveDirection::DOWN_X:
            next.x = down(cell.x, states.GetLength(0));
            break;
        case CursorMoveDirection::UP_Y:
            next.y = up(cell.y, states.GetLength(1));
            break;
        case CursorMoveDirection::DOWN_Y:
            next.y = down(cell.y, states.GetLength(1));
            break;
        case CursorMoveDirection::UP_Z:
            next.z = up(cell.z, states.GetLength(2));
            break;
        case CursorMoveDirection::DOWN_Z:
            next.z = down(cell.z, states.GetLength(2));
            break;
    }
    return next;
}

}  // namespace voxtrench::PlayRules
