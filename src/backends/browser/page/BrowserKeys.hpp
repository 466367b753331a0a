#pragma once

#include <string_view>

namespace voxtrench {

// The GLFW key code of a key by the browser's name for where it sits (KeyboardEvent.code, the
// same on every layout, as GLFW's codes are), so that a browser's keys drive the desktop's key
// bindings; GLFW_KEY_UNKNOWN for a key they have no use for.
int GlfwKeyOf(std::string_view code);

}  // namespace voxtrench
