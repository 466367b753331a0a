/*
 * Keeps one game's state map, turn and dug mine, with the map sized by the current level. Counts
 * are worked out from the map on each call, so they follow any change made to it. Winning is
 * judged by PlayRules on a board assembled from this state.
 */
#include "field/CurrentMineFieldManager.hpp"

#include <algorithm>

#include "core/CurrentLevelManager.hpp"
#include "core/GameConfig.hpp"
#include "field/PlayRules.hpp"

namespace voxtrench {

void CurrentMineFieldManager::Reset() {
    const std::int32_t edge = GameConfig::Instance()->FieldEdgeSum(CurrentLevelManager::Instance()->CurrentLevel);
    // An edge of 0 skips only the map; the turn and the dug mine are still cleared below.
    if (edge > 0) mineFieldCurrentStatesMap = Array3<MineFieldCurrentState>(edge, MineFieldCurrentState::UNDIGGED);
    mineFieldCurrentRotateAngle = MineFieldCurrentRotateAngle::_0;
    dugMine.reset();
}

void CurrentMineFieldManager::Rotate(Rotate90Direction rotateDirection) {
    const auto angle = static_cast<std::int32_t>(mineFieldCurrentRotateAngle);
    if (angle < 0 || angle > 3) return;
    switch (rotateDirection) {
        case Rotate90Direction::CLOCKWISE:
            mineFieldCurrentRotateAngle = static_cast<MineFieldCurrentRotateAngle>((angle + 1) % 4);
            break;
        case Rotate90Direction::ANTI_CLOCKWISE:
            // Adding 3 steps back one turn without going negative: 0 becomes 3, and 3 becomes 2.
            mineFieldCurrentRotateAngle = static_cast<MineFieldCurrentRotateAngle>((angle + 3) % 4);
            break;
    }
}

std::int32_t CurrentMineFieldManager::GetFlagsSum() const {
    return static_cast<std::int32_t>(
        std::count(mineFieldCurrentStatesMap.begin(), mineFieldCurrentStatesMap.end(), MineFieldCurrentState::FLAG));
}

bool CurrentMineFieldManager::IsClear() const {
    const GameLevel level = CurrentLevelManager::Instance()->CurrentLevel;
    // Reset keeps the old map for such a level, so a finished one must not count as a win here.
    if (GameConfig::Instance()->FieldEdgeSum(level) == 0) return false;
    // The mines stay empty: the rule gets the states and the mine count, not where the mines lie.
    return PlayRules::IsClear({.mines = {},
                               .states = mineFieldCurrentStatesMap,
                               .turn = mineFieldCurrentRotateAngle,
                               .mineCount = GameConfig::Instance()->MinesSum(level)});
}

// Neighbours outside the map are skipped, so a corner cell counts at most three.
std::int32_t CurrentMineFieldManager::GetAroundFlagsSum(std::int32_t x, std::int32_t y, std::int32_t z) const {
    return CountFaceNeighbours(mineFieldCurrentStatesMap, x, y, z, MineFieldCurrentState::FLAG);
}

std::int32_t CurrentMineFieldManager::GetAroundUndigged(std::int32_t x, std::int32_t y, std::int32_t z) const {
    return CountFaceNeighbours(mineFieldCurrentStatesMap, x, y, z, MineFieldCurrentState::UNDIGGED);
}

}  // namespace voxtrench
