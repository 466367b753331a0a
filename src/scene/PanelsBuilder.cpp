#include "scene/Builders.hpp"

namespace voxtrench {

void BuildPanels(SceneContext& /*context*/) {}

}  // namespace voxtrench
