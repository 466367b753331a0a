#pragma once

#include <cstdint>

#include "core/CalendarDate.hpp"
#include "core/GameEnum.hpp"
#include "engine/Random.hpp"
#include "field/Array3.hpp"
#include "field/Cell.hpp"

// The boards of the modes beside the classic game: each drawn from a stream of its own, so that a
// board is named by its key alone, and each cleared by exact play from its first dig. The classic
// game keeps PlayRules::PlaceMines on the shared source.
namespace voxtrench::FairBoards {

// What names a board of the added modes: the same key draws the same mines on every build.
struct BoardKey {
    GameMode mode = GameMode::NO_GUESS;
    GameLevel level = GameLevel::EASY;
    std::uint64_t seed = 0;
    Cell firstDig;
};

// The daily cube's first dig, the same for every player: the cell at the middle of the cube.
Cell DailyStart(std::int32_t edge);
// The daily cube's key when no ranking server gives its seed: the date alone names the seed.
BoardKey DailyKey(GameLevel level, std::int32_t edge, const CalendarDate& date);

// How exact play fares from a board's first dig.
enum class Opening {
    // The first dig's spread alone dug every safe cell.
    WON_BY_FIRST_DIG,
    // Digging every cell the solver proves safe, again and again, dug every safe cell.
    CLEARED,
    // A point came where no undug cell was certainly safe.
    NEEDS_GUESS,
};

// Digs `firstDig` of a board holding `mines`, then the cells the solver proves safe until the board
// is clear or nothing more is certain.
Opening PlayFrom(const Array3<bool>& mines, std::int32_t mineCount, const Cell& firstDig);

// The classic placement, `mineCount` mines none of them on `firstDig` nor next to it, drawn from
// `stream` again until exact play clears it from `firstDig` and the first dig does not win alone.
// A mine count near the cube's limit may allow no such board (EASY with 4 mines is always won by
// the first dig): after a bounded number of draws the last one stands, so the game still starts.
Array3<bool> NoGuessMines(std::int32_t edge, std::int32_t mineCount, const Cell& firstDig,
                          engine::RandomStream& stream);

// The stream a board of `key` draws from; no other draw of the game (the spotlight's) moves it.
engine::RandomStream StreamOf(const BoardKey& key);

// The mines of the board `key` names on a cube of `edge` holding `mineCount`.
Array3<bool> Layout(const BoardKey& key, std::int32_t edge, std::int32_t mineCount);

}  // namespace voxtrench::FairBoards
