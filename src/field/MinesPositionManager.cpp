#include "field/MinesPositionManager.hpp"

#include "core/CurrentLevelManager.hpp"
#include "core/GameConfig.hpp"
#include "engine/Runtime.hpp"
#include "field/CurrentCursorManager.hpp"
#include "field/PlayRules.hpp"

namespace voxtrench {

void MinesPositionManager::SetMines() {
    const GameLevel level = CurrentLevelManager::Instance()->CurrentLevel;
    const GameConfig& config = *GameConfig::Instance();
    answerMinesMap = PlayRules::PlaceMines(config.FieldEdgeSum(level), config.MinesSum(level),
                                           CurrentCursorManager::Instance()->Position(),
                                           [this](int min, int max) { return GetRuntime().Random().Range(min, max); });
}

std::int32_t MinesPositionManager::GetAroundMinesSum(std::int32_t x, std::int32_t y, std::int32_t z) const {
    return CountFaceNeighbours(answerMinesMap, x, y, z, true);
}

std::int32_t MinesPositionManager::GetDistanceFromCursor(std::int32_t x, std::int32_t y, std::int32_t z) const {
    return Distance(CurrentCursorManager::Instance()->Position(), {x, y, z});
}

}  // namespace voxtrench
