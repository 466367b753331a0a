/*
 * Works out a press of DIG as plain values, without touching a shared holder: Press copies the
 * counters, digs through PlayRules as the state of the cursor's cell asks, and lets Ending choose
 * how the press ends. The caller writes the result back.
 */
#include "director/DigPress.hpp"

#include "field/PlayRules.hpp"

namespace voxtrench::DigPress {
namespace {

End Ending(const Result& result, bool dug) {
    if (result.outcome.hitMine) return End::Lost;
    // A dig around that clears the last safe cell and then reaches a mine is a loss, not a win.
    const bool playing = result.counters.scene == GameScene::PLAYING_GAME;
    if (playing && PlayRules::IsClear(result.outcome.board)) return End::Cleared;
    return dug && playing ? End::Dug : End::Repaint;
}

}  // namespace

bool PlacesMines(GameScene scene) {
    return scene == GameScene::START_GAME;
}

Result Press(const Counters& counters, const Board& board, const Cell& cursor) {
    Result result(board);
    result.counters = counters;
    if (PlacesMines(counters.scene)) {
        result.counters.scene = GameScene::PLAYING_GAME;
        result.startsTimer = true;
    }
    switch (board.State(cursor)) {
        case MineFieldCurrentState::UNDIGGED:
            ++result.counters.digSum;
            result.outcome = PlayRules::Dig(board, cursor);
            result.end = Ending(result, true);
            break;
        case MineFieldCurrentState::DIGGED:
            if (!PlayRules::CanDigAround(board, cursor)) {
                result.end = End::Repaint;
                break;
            }
            result.digsAround = true;
            ++result.counters.digSum;
            result.outcome = PlayRules::DigAround(board, cursor);
            // When no cell changed, the press ends without the dig sound, though it has already
            // counted in digSum.
            result.end = Ending(result, !result.outcome.changed.empty());
            break;
        case MineFieldCurrentState::FLAG:
            // The end stays Nothing, yet a first press has by now moved the scene on and asked for
            // the timer.
            break;
    }
    return result;
}

}  // namespace voxtrench::DigPress
