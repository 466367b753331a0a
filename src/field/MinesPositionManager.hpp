#pragma once

#include <cstdint>

#include "engine/SingletonComponent.hpp"
#include "field/Array3.hpp"

namespace voxtrench {

// The answer map: where the mines of the current game lie.
class MinesPositionManager final : public engine::SingletonComponent<MinesPositionManager> {
public:
    // Empty until the first placement of the run.
    Array3<bool> answerMinesMap;

    // Places the current level's mines, none on the cursor cell or its face neighbours.
    void SetMines();
    std::int32_t GetAroundMinesSum(std::int32_t x, std::int32_t y, std::int32_t z) const;
    std::int32_t GetDistanceFromCursor(std::int32_t x, std::int32_t y, std::int32_t z) const;
};

}  // namespace voxtrench
