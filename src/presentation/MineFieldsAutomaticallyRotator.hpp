#pragma once

#include <memory>

#include "engine/Component.hpp"
#include "engine/Node.hpp"
#include "engine/Tween.hpp"

namespace voxtrench {

// The slow endless spin of every cube about its Y axis, on the title and in the end scenes.
class MineFieldsAutomaticallyRotator final : public engine::Component {
public:
    engine::Node* minesField_Easy = nullptr;
    engine::Node* minesField_Normal = nullptr;
    engine::Node* minesField_Hard = nullptr;
    engine::Node* minesField_Expert = nullptr;
    engine::Node* point1_1_1 = nullptr;
    engine::Node* point1_2_1 = nullptr;
    std::shared_ptr<engine::Sequence> seq_easy;
    std::shared_ptr<engine::Sequence> seq_normal;
    std::shared_ptr<engine::Sequence> seq_hard;
    std::shared_ptr<engine::Sequence> seq_expert;

    // Starts from each cube's orientation now; spins already running are not stopped here.
    void Rotate();
    // Each cube stops where it stands.
    void StopRotate();

private:
    std::shared_ptr<engine::Sequence> Spin(engine::Node& cube, const glm::vec3& axis, float quarterTurnSeconds) const;
};

}  // namespace voxtrench
