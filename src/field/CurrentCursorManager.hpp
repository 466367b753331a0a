#pragma once

#include <cstdint>

#include "engine/SingletonComponent.hpp"

namespace voxtrench {

// The cell under the three-dimensional cursor.
class CurrentCursorManager final : public engine::SingletonComponent<CurrentCursorManager> {
public:
    std::int32_t pointX = 0;
    std::int32_t pointY = 0;
    std::int32_t pointZ = 0;

    void ResetPosition() { pointX = pointY = pointZ = 0; }
};

}  // namespace voxtrench
