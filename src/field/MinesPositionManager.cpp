#include "field/MinesPositionManager.hpp"

#include <cstdlib>

#include "core/CurrentLevelManager.hpp"
#include "core/GameConfig.hpp"
#include "engine/Random.hpp"
#include "field/CurrentCursorManager.hpp"

namespace voxtrench {

void MinesPositionManager::SetMines() {
    const GameLevel level = CurrentLevelManager::Instance()->CurrentLevel;
    const GameConfig& config = *GameConfig::Instance();
    const std::int32_t edge = config.FieldEdgeSum(level);
    const std::int32_t mines = config.MinesSum(level);

    answerMinesMap = Array3<bool>(edge, false);
    // The configuration was checked at load, so every draw below has cells left to land on.
    for (std::int32_t placed = 0; placed < mines; ++placed) {
        while (true) {
            const int x = engine::Random::Range(0, edge);
            const int y = engine::Random::Range(0, edge);
            const int z = engine::Random::Range(0, edge);
            if (answerMinesMap(x, y, z) || GetDistanceFromCursor(x, y, z) < 2) continue;
            answerMinesMap(x, y, z) = true;
            break;
        }
    }
}

std::int32_t MinesPositionManager::GetAroundMinesSum(std::int32_t x, std::int32_t y, std::int32_t z) const {
    std::int32_t sum = 0;
    ForEachFaceNeighbour(answerMinesMap, x, y, z, [&](int nx, int ny, int nz) { sum += answerMinesMap(nx, ny, nz); });
    return sum;
}

std::int32_t MinesPositionManager::GetDistanceFromCursor(std::int32_t x, std::int32_t y, std::int32_t z) const {
    const CurrentCursorManager& cursor = *CurrentCursorManager::Instance();
    return std::abs(cursor.pointX - x) + std::abs(cursor.pointY - y) + std::abs(cursor.pointZ - z);
}

}  // namespace voxtrench
