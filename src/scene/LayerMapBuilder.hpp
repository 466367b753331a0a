#pragma once

#include "engine/Node.hpp"
#include "scene/SceneContext.hpp"
#include "scene/UISpriteSheet.hpp"

namespace voxtrench {

// The flat map of the cursor's layer beside the cube, under `parent`; `switchButton`, a plain
// button, becomes its switch and is shown while the map could be. The stage's camera and cubes
// must exist.
void BuildLayerMap(SceneContext& context, engine::Node& parent, engine::Node& switchButton,
                   const UISpriteSheet& sprites);

}  // namespace voxtrench
