/*
 * Holds the cursor as three coordinates, starting at the origin and read together as a Cell. They
 * are stored without a bounds check, so keeping them inside the cube is up to the caller.
 */
#pragma once

#include <cstdint>

#include "engine/SingletonComponent.hpp"
#include "field/Cell.hpp"

namespace voxtrench {

// The cell under the three-dimensional cursor.
class CurrentCursorManager final : public engine::SingletonComponent<CurrentCursorManager> {
public:
    std::int32_t pointX = 0;
    std::int32_t pointY = 0;
    std::int32_t pointZ = 0;

    void ResetPosition() { pointX = pointY = pointZ = 0; }
    Cell Position() const { return {pointX, pointY, pointZ}; }
    void MoveTo(const Cell& cell) {
        pointX = cell.x;
        pointY = cell.y;
        pointZ = cell.z;
    }
};

}  // namespace voxtrench
