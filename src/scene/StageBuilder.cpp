#include "scene/Builders.hpp"

namespace voxtrench {

void BuildStage(SceneContext& /*context*/) {}

}  // namespace voxtrench
