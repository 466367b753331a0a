#pragma once

#include <glm/vec2.hpp>

#include "engine/Runtime.hpp"

namespace voxtrench {

// The size, in canvas units, of the first canvas of the scenes loaded: the one the UI is laid
// out on, which a window's or a page's pixels map onto.
glm::vec2 CanvasSize(const engine::Runtime& runtime);

}  // namespace voxtrench
