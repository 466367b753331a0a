#pragma once

#include "core/GameEnum.hpp"
#include "engine/Component.hpp"
#include "engine/Node.hpp"

namespace voxtrench {

// Slides the strip of cubes by one cube, bringing the next or previous level's cube into view.
class MineFieldsMover final : public engine::Component {
public:
    engine::Node* allMineFields = nullptr;

    void Move(LevelSelectDirection direction);
};

}  // namespace voxtrench
