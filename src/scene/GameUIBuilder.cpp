#include "scene/Builders.hpp"

namespace voxtrench {

void BuildGameUI(SceneContext& /*context*/) {}

}  // namespace voxtrench
