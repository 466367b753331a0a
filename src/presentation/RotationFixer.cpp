/*
 * Reads the world orientation of a named node once at start and writes it to its own node again
 * after each frame's updates.
 */
#include "presentation/RotationFixer.hpp"

#include "engine/Log.hpp"
#include "engine/Node.hpp"
#include "engine/Scene.hpp"

namespace voxtrench {

void RotationFixer::Start() {
    const engine::Node* origin = GetScene().Find("RotationOrigin");
    if (origin == nullptr) {
        engine::Log::Error("RotationFixer: no node named RotationOrigin; " + GetNode().name + " is left free");
        return;
    }
    // Without this flag LateUpdate would force the identity rotation on a node that found no
    // origin.
    hasOrigin_ = true;
    rot = origin->WorldRotation();
    GetNode().SetWorldRotation(rot);
}

void RotationFixer::LateUpdate(float /*dt*/) {
    if (hasOrigin_) GetNode().SetWorldRotation(rot);
}

}  // namespace voxtrench
