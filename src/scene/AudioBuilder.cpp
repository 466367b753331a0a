#include "scene/Builders.hpp"

namespace voxtrench {

void BuildAudio(SceneContext& /*context*/) {}

}  // namespace voxtrench
