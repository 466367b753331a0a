#pragma once

#include <cstdint>

#include "core/GameEnum.hpp"
#include "field/Board.hpp"
#include "field/Cell.hpp"

// A press of DIG as values, as the play rules are: from the scene, the dig count and the board to
// what the press changes and how it ends. The director keeps the order of the effects (the
// holders, the loss, the clear sequence, the sounds and the repaint) and takes its decisions here.
namespace voxtrench::DigPress {

// What the director counts beside the board.
struct Counters {
    GameScene scene = GameScene::START_GAME;
    std::int32_t digSum = 0;
};

// How a press of DIG ends.
enum class End {
    // On a flag: nothing more, not even a repaint.
    Nothing,
    // Nothing dug (a figure whose flags do not match its count, or whose neighbours are all
    // flagged or dug), or the game is no longer played: a repaint.
    Repaint,
    // Cells dug and the game goes on: the dig sound, then a repaint.
    Dug,
    // A dig reached a mine: the loss, then a repaint.
    Lost,
    // Every safe cell dug in play: the clear sequence, which stops the timer and repaints.
    Cleared,
};

struct Result {
    explicit Result(const Board& board) : outcome(board) {}

    // The counters after the press: the first dig of a game begins play; a digging press (a dig
    // of an undug cell, a "DIG AROUND") counts one.
    Counters counters;
    // The first dig of a game starts the timer.
    bool startsTimer = false;
    // A dug figure whose flags match its count digs around.
    bool digsAround = false;
    // The board after the rules dug, the cells they changed and the mine they reached.
    Outcome outcome;
    End end = End::Nothing;
};

// The first dig of a game places the mines, before the cursor's cell is looked at, so even when
// that cell carries a flag.
bool PlacesMines(GameScene scene);

// A press of DIG on `cursor`. `board` holds the mines: the caller places them first when
// PlacesMines says so.
Result Press(const Counters& counters, const Board& board, const Cell& cursor);

}  // namespace voxtrench::DigPress
