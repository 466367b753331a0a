#pragma once

#include "engine/Node.hpp"
#include "engine/render/AssetStore.hpp"
#include "scene/SceneContext.hpp"

namespace voxtrench {

// The four cubes of cells under their common sliding parent, with the workers that paint, place
// and move them; leaves the mine fields' facade in the context.
void BuildMineFields(SceneContext& context, engine::AssetStore& assets, engine::Node& rotationOrigin);

}  // namespace voxtrench
