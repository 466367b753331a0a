/*
 * Draws mine layouts and looks for one that can be cleared from the first dig by deduction alone.
 * Layout starts a random stream from the board's key, and NoGuessMines keeps drawing from that
 * stream until PlayFrom, which plays the board through with PlayRules and Solver, reports CLEARED.
 */
#include "field/FairBoards.hpp"

#include "field/Board.hpp"
#include "field/PlayRules.hpp"
#include "field/Solver.hpp"

namespace voxtrench::FairBoards {

namespace {

// The default levels need another draw about one time in three, so a fair board is found within
// a few draws; this many draws without one means the configuration allows none.
constexpr int kMostDraws = 1000;

}  // namespace

Cell DailyStart(std::int32_t edge) {
    return {edge / 2, edge / 2, edge / 2};
}

BoardKey DailyKey(GameLevel level, std::int32_t edge, const CalendarDate& date) {
    // Packs the date as decimal digits, so year 2000, month 3, day 7 gives 20000307 and no two
    // dates share a seed.
    const auto seed = static_cast<std::uint64_t>(date.year) * 10000 + static_cast<std::uint64_t>(date.month) * 100 +
                      static_cast<std::uint64_t>(date.day);
    return {GameMode::DAILY, level, seed, DailyStart(edge)};
}

Opening PlayFrom(const Array3<bool>& mines, std::int32_t mineCount, const Cell& firstDig) {
    Board board{mines,
                Array3<MineFieldCurrentState>(mines.GetLength(0), mines.GetLength(1), mines.GetLength(2),
                                              MineFieldCurrentState::UNDIGGED),
                MineFieldCurrentRotateAngle::_0, mineCount};
    Outcome first = PlayRules::Dig(board, firstDig);
    if (first.hitMine) return Opening::NEEDS_GUESS;
    board = std::move(first.board);
    // A board won at once has its own result, so NoGuessMines, which accepts only CLEARED, draws
    // again for it as well.
    if (PlayRules::IsClear(board)) return Opening::WON_BY_FIRST_DIG;
    while (!PlayRules::IsClear(board)) {
        // Solved anew each round, since the last digs uncovered more to reason from. The loop ends
        // only if each round digs something, so it relies on the solver naming cells not yet dug.
        const Solver::Deduction deduction = Solver::Solve(board);
        if (deduction.safe.empty()) return Opening::NEEDS_GUESS;
        for (const Cell& cell : deduction.safe)
            // An earlier cell's spread may have dug this one already.
            if (board.State(cell) != MineFieldCurrentState::DIGGED) board = PlayRules::Dig(board, cell).board;
    }
    return Opening::CLEARED;
}

Array3<bool> NoGuessMines(std::int32_t edge, std::int32_t mineCount, const Cell& firstDig,
                          engine::RandomStream& stream) {
    const auto draw = [&](int min, int max) { return stream.Range(min, max); };
    Array3<bool> mines = PlayRules::PlaceMines(edge, mineCount, firstDig, draw);
    // Counts from 1 because one layout is already drawn. The last one the limit allows is returned
    // without being played.
    for (int drawn = 1; drawn < kMostDraws && PlayFrom(mines, mineCount, firstDig) != Opening::CLEARED; ++drawn)
        mines = PlayRules::PlaceMines(edge, mineCount, firstDig, draw);
    return mines;
}

engine::RandomStream StreamOf(const BoardKey& key) {
    // The 64-bit seed goes in as its low and then its high half, so no bits are lost.
    return engine::RandomStream{static_cast<std::uint32_t>(key.mode),       static_cast<std::uint32_t>(key.level),
                                static_cast<std::uint32_t>(key.seed),       static_cast<std::uint32_t>(key.seed >> 32),
                                static_cast<std::uint32_t>(key.firstDig.x), static_cast<std::uint32_t>(key.firstDig.y),
                                static_cast<std::uint32_t>(key.firstDig.z)};
}

Array3<bool> Layout(const BoardKey& key, std::int32_t edge, std::int32_t mineCount) {
    // The key holds neither edge nor mineCount, so a caller must pass the same ones to get the
    // same board back.
    engine::RandomStream stream = StreamOf(key);
    return NoGuessMines(edge, mineCount, key.firstDig, stream);
}

}  // namespace voxtrench::FairBoards
