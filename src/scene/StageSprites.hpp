#pragma once

#include <glm/vec3.hpp>

#include "engine/Sprite.hpp"

namespace voxtrench {

// The stage's pictures, painted by code at start-up.
engine::Sprite MakeFlagSprite();
engine::Sprite MakeBombSprite();
// A level's backdrop: a soft vertical gradient from `top` to `bottom` (colours 0..1).
engine::Sprite MakeBackgroundSprite(const char* name, const glm::vec3& top, const glm::vec3& bottom);
engine::Sprite MakeShutterSprite();

}  // namespace voxtrench
