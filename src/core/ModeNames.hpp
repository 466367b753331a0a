#pragma once

#include <optional>
#include <string_view>

#include "core/GameEnum.hpp"

namespace voxtrench {

// A mode as a player or a script names it: "classic", "no-guess" or "daily".
std::string_view ModeName(GameMode mode);
std::optional<GameMode> ParseMode(std::string_view name);
// A mode as the screen names it: "CLASSIC", "NO GUESS" or "DAILY".
std::string_view ModeCaption(GameMode mode);
// The mode the title's mode button steps to, the first again after the last.
GameMode FollowingMode(GameMode mode);

}  // namespace voxtrench
