#pragma once

#include <glm/vec3.hpp>

#include "engine/Sprite.hpp"
#include "engine/render/Mesh.hpp"

namespace voxtrench {

// The stage's pictures, painted by code at start-up.
engine::Sprite MakeFlagSprite();
engine::Sprite MakeBombSprite();
// The red cross over a flag that stood on a safe cell.
engine::Sprite MakeCrossSprite();
// A level's backdrop: a plane `size` units across painted with a soft vertical gradient from
// `top` to `bottom` (colours 0..1) across its corners, which costs no picture to sample.
engine::Mesh MakeBackgroundPlane(const char* name, float size, const glm::vec3& top, const glm::vec3& bottom);
engine::Sprite MakeShutterSprite();

}  // namespace voxtrench
