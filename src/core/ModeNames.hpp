#pragma once

#include <optional>
#include <string_view>

#include "core/GameEnum.hpp"

namespace voxtrench {

// A mode as a player or a script names it: "classic", "no-guess" or "daily".
std::string_view ModeName(GameMode mode);
std::optional<GameMode> ParseMode(std::string_view name);

}  // namespace voxtrench
