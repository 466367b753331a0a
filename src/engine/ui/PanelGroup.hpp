#pragma once

#include "engine/Component.hpp"
#include "engine/Node.hpp"

namespace voxtrench::engine {

// A transparency applied to everything below its node.
class PanelGroup final : public CopyableComponent<PanelGroup> {
public:
    float alpha = 1.0f;

    // The product of the groups at and above `node`.
    static float EffectiveAlpha(const Node& node);
};

}  // namespace voxtrench::engine
