#pragma once

#include <string_view>

#include "platform/Settings.hpp"

namespace voxtrench {

// Players run quiet: the debug log is written only when the setting asks for it, as developers,
// tests and bug reports do.
inline constexpr std::string_view kLogSetting = "Log";

// Whether `Log` is on (on, true, yes or 1, in any case); a value that is none of these nor of
// off, false, no and 0 is warned about and leaves the log off.
bool DebugLogWanted(const Settings& settings);

}  // namespace voxtrench
