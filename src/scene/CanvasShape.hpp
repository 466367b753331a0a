#pragma once

#include <glm/vec2.hpp>

#include "platform/Display.hpp"

namespace voxtrench {

// Portrait, 1080 units across whatever the screen, as tall as the screen's shape asks. Every canvas
// of the game takes this size, so that a press lands in the same units on all of them.
glm::vec2 PortraitCanvasSize(const Display& display);

}  // namespace voxtrench
