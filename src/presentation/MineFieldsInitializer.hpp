#pragma once

#include "engine/Component.hpp"
#include "engine/Node.hpp"
#include "platform/Display.hpp"

namespace voxtrench {

// Stands the four cubes along the level strip, 1.5 screen widths apart in level order.
class MineFieldsInitializer final : public engine::Component {
public:
    engine::Node* minesField_Easy = nullptr;
    engine::Node* minesField_Normal = nullptr;
    engine::Node* minesField_Hard = nullptr;
    engine::Node* minesField_Expert = nullptr;
    engine::Node* gameUI_Easy = nullptr;
    // Measured at once, before any lowered rendering resolution applies.
    const Display* display = nullptr;

    void Initialize();
};

}  // namespace voxtrench
