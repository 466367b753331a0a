#pragma once

#include <cstdint>
#include <optional>

#include "core/GameEnum.hpp"
#include "engine/SingletonComponent.hpp"
#include "field/Array3.hpp"
#include "field/Cell.hpp"

namespace voxtrench {

// The player's view of the board and how many quarter turns the cube has made.
class CurrentMineFieldManager final : public engine::SingletonComponent<CurrentMineFieldManager> {
public:
    Array3<MineFieldCurrentState> mineFieldCurrentStatesMap;
    MineFieldCurrentRotateAngle mineFieldCurrentRotateAngle = MineFieldCurrentRotateAngle::_0;
    // The mine whose dig lost the game, for the ending to show; none before a loss.
    std::optional<Cell> dugMine;

    void Start() override { Reset(); }

    // A fresh map for the current level, with no mine dug; a level outside the four keeps the old map.
    void Reset();
    void Rotate(Rotate90Direction rotateDirection);
    std::int32_t GetFlagsSum() const;
    // True once every safe cell is dug.
    bool IsClear() const;
    std::int32_t GetAroundFlagsSum(std::int32_t x, std::int32_t y, std::int32_t z) const;
    std::int32_t GetAroundUndigged(std::int32_t x, std::int32_t y, std::int32_t z) const;
};

}  // namespace voxtrench
