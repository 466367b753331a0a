#pragma once

#include <glm/vec2.hpp>
#include <optional>

#include "engine/Runtime.hpp"

namespace voxtrench {

// Where a finger lands to press `button` as it is on screen: its middle, else, when something lies
// over the middle (a panel's window over its full-screen background), the first point of a grid
// over its rectangle, top row first, that nothing covers. A point counts only if the top-most
// touchable element there belongs to the button and to no button nearer it, since that is the one
// the press clicks. None for a button without a rectangle or one covered all over.
std::optional<glm::vec2> PressPoint(const engine::Runtime& runtime, const engine::Node& button);
// Whether a press at `point` clicks `button`, by the same rule.
bool PressReaches(const engine::Runtime& runtime, const engine::Node& button, glm::vec2 point);

}  // namespace voxtrench
