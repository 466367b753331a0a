#pragma once

#include <cstdint>

#include "engine/Component.hpp"

namespace voxtrench {

// Where a cell object sits in its level's maps.
class MineFieldPointIdentifier final : public engine::Component {
public:
    std::int32_t pointX = 0;
    std::int32_t pointY = 0;
    std::int32_t pointZ = 0;
};

}  // namespace voxtrench
