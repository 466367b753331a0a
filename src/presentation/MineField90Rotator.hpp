#pragma once

#include <functional>

#include "core/GameEnum.hpp"
#include "engine/Component.hpp"
#include "engine/Node.hpp"

namespace voxtrench {

// Turns the current level's cube a quarter turn about its own Y axis.
class MineField90Rotator final : public engine::Component {
public:
    engine::Node* minesField_Easy = nullptr;
    engine::Node* minesField_Normal = nullptr;
    engine::Node* minesField_Hard = nullptr;
    engine::Node* point1_1_1 = nullptr;
    engine::Node* point1_2_1 = nullptr;
    engine::Node* minesField_Expert = nullptr;

    // `callback` runs once, when the turn has ended.
    void Rotate(Rotate90Direction rotateDirection, std::function<void()> callback);

private:
    engine::Node& CurrentCube() const;
};

}  // namespace voxtrench
