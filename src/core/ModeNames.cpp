#include "core/ModeNames.hpp"

namespace voxtrench {
namespace {

constexpr std::string_view kNames[] = {"classic", "no-guess", "daily"};

}  // namespace

std::string_view ModeName(GameMode mode) {
    const auto index = static_cast<std::size_t>(mode);
    return index < std::size(kNames) ? kNames[index] : std::string_view();
}

std::optional<GameMode> ParseMode(std::string_view name) {
    for (std::size_t index = 0; index < std::size(kNames); ++index)
        if (kNames[index] == name) return static_cast<GameMode>(index);
    return std::nullopt;
}

}  // namespace voxtrench
