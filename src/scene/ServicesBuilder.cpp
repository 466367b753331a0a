#include "scene/Builders.hpp"

namespace voxtrench {

void BuildServices(SceneContext& /*context*/) {}

}  // namespace voxtrench
