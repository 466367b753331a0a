#pragma once

#include "engine/Component.hpp"
#include "engine/Node.hpp"

namespace voxtrench {

// Keeps its node, with its children, alive when other scenes load.
class DontDestroyScript final : public engine::Component {
public:
    void Start() override { GetNode().keepOnSceneLoad = true; }
};

}  // namespace voxtrench
