/*
 * Walks from a node to its root multiplying group alphas, so 0.5 inside 0.5 gives 0.25.
 */
#include "engine/ui/PanelGroup.hpp"

namespace voxtrench::engine {

float PanelGroup::EffectiveAlpha(const Node& node) {
    float alpha = 1.0f;
    for (const Node* up = &node; up; up = up->Parent()) {
        if (const auto* group = up->GetComponent<PanelGroup>()) alpha *= group->alpha;
    }
    return alpha;
}

}  // namespace voxtrench::engine
