#pragma once

#include <string>

#include "engine/Runtime.hpp"

namespace voxtrench {

// The live region's words for the screen as it is now (see Announcement), read from the holders,
// the panels shown and the keyboard's focus.
std::string ScreenAnnouncement(const engine::Runtime& runtime, bool japanese);

}  // namespace voxtrench
