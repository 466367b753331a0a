#pragma once

#include <string_view>

#include "platform/Settings.hpp"

namespace voxtrench {

// `Motion = reduced` stills what moves by itself (the light's wander, the title's spin, the
// flashing labels) for players whom such motion troubles; the game's own animations stay.
inline constexpr std::string_view kMotionSetting = "Motion";

// Whether `Motion` is reduced (in any case); a value that is neither reduced nor full is warned
// about and leaves the motion full.
bool ReducedMotionWanted(const Settings& settings);

}  // namespace voxtrench
