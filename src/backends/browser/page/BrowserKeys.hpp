#pragma once

#include <string_view>

#include "platform/InputEvent.hpp"

namespace voxtrench {

// The game's key by the browser's name for where it sits (KeyboardEvent.code, the same on every
// layout); Key::Unknown for a key the game has no use for, which stays the browser's.
Key GameKeyOf(std::string_view code);

}  // namespace voxtrench
