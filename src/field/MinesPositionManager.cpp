/*
 * Replaces the whole answer map at the start of a game, then answers questions about single cells.
 * The mode picks the mines' source, while level and cube edge set their number and range. SetMines
 * must run before neighbours are counted.
 */
#include "field/MinesPositionManager.hpp"

#include "core/CurrentLevelManager.hpp"
#include "core/CurrentModeManager.hpp"
#include "core/GameConfig.hpp"
#include "engine/Runtime.hpp"
#include "field/CurrentCursorManager.hpp"
#include "field/FairBoards.hpp"
#include "field/PlayRules.hpp"

namespace voxtrench {

void MinesPositionManager::SetMines() {
    const GameLevel level = CurrentLevelManager::Instance()->CurrentLevel;
    const GameConfig& config = *GameConfig::Instance();
    const std::int32_t edge = config.FieldEdgeSum(level);
    const Cell cursor = CurrentCursorManager::Instance()->Position();
    const CurrentModeManager& mode = *CurrentModeManager::Instance();
    switch (mode.CurrentMode) {
        case GameMode::CLASSIC:
            // Rejected cells draw again, so the number of draws taken from the shared source
            // varies.
            answerMinesMap = PlayRules::PlaceMines(edge, config.MinesSum(level), cursor, [this](int min, int max) {
                return GetRuntime().Random().Range(min, max);
            });
            return;
        case GameMode::NO_GUESS:
            // The seed steps after use: 7 names this board and leaves 8 for the next.
            answerMinesMap =
                FairBoards::Layout({GameMode::NO_GUESS, level, nextBoardSeed_++, cursor}, edge, config.MinesSum(level));
            return;
        case GameMode::DAILY:
            // The cursor is not passed, since the key carries its own first dig.
            answerMinesMap =
                FairBoards::Layout(FairBoards::DailyKey(level, edge, mode.dailyDate), edge, config.MinesSum(level));
            return;
    }
}

std::int32_t MinesPositionManager::GetAroundMinesSum(std::int32_t x, std::int32_t y, std::int32_t z) const {
    return CountFaceNeighbours(answerMinesMap, x, y, z, true);
}

// Measured from the cursor's position at the time of the call, not from the first dig.
std::int32_t MinesPositionManager::GetDistanceFromCursor(std::int32_t x, std::int32_t y, std::int32_t z) const {
    return Distance(CurrentCursorManager::Instance()->Position(), {x, y, z});
}

}  // namespace voxtrench
