#pragma once

#include <glm/gtc/quaternion.hpp>

#include "engine/Component.hpp"

namespace voxtrench {

// Holds its node at the orientation "RotationOrigin" had at start, whatever its parents do.
class RotationFixer final : public engine::Component {
public:
    glm::quat rot{1.0f, 0.0f, 0.0f, 0.0f};

    void Start() override;
    // After the frame's tweens, so that a turning parent never shows through in the drawn frame.
    void LateUpdate(float dt) override;

private:
    bool hasOrigin_ = false;
};

}  // namespace voxtrench
