/*
 * Reaches the scene and runtime through the owning node, so these calls need an attached
 * component: node_ is null until Node::Attach sets it, even during construction.
 */
#include "engine/Component.hpp"

#include "engine/Node.hpp"
#include "engine/Runtime.hpp"
#include "engine/Scene.hpp"

namespace voxtrench::engine {

Scene& Component::GetScene() const {
    return node_->GetScene();
}

Runtime& Component::GetRuntime() const {
    return node_->GetScene().GetRuntime();
}

bool Component::IsActiveAndEnabled() const {
    return enabled && !destroyed_ && node_->ActiveInHierarchy();
}

void Component::StartRoutine(Routine routine) {
    GetRuntime().Routines().Start(this, std::move(routine));
}

}  // namespace voxtrench::engine
