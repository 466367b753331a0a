#pragma once

#include "engine/Component.hpp"
#include "engine/Node.hpp"

namespace voxtrench {

// Puts every cube back in the default orientation at once, as a stage is entered.
class MineFieldsResetter final : public engine::Component {
public:
    engine::Node* minesField_Easy = nullptr;
    engine::Node* minesField_Normal = nullptr;
    engine::Node* minesField_Hard = nullptr;
    engine::Node* minesField_Expert = nullptr;

    void Reset();
};

}  // namespace voxtrench
