#pragma once

#include <cstdint>

#include "core/GameEnum.hpp"
#include "engine/Component.hpp"

namespace voxtrench {

// Where a cell object sits in its level's maps.
class MineFieldPointIdentifier final : public engine::Component {
public:
    std::int32_t pointX = 0;
    std::int32_t pointY = 0;
    std::int32_t pointZ = 0;
};

// The tag every cell object of a level carries, by which that level's cells are found.
inline const char* PointTag(GameLevel level) {
    switch (level) {
        case GameLevel::EASY:
            return "Point_Easy";
        case GameLevel::NORMAL:
            return "Point_Normal";
        case GameLevel::HARD:
            return "Point_Hard";
        case GameLevel::EXPERT:
            return "Point_Expert";
    }
    return "";
}

}  // namespace voxtrench
