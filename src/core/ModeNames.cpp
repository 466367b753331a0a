/*
 * Turns a mode into its script name or its caption, and a script name back into a mode. The mode's
 * number is the index into both arrays, so they must keep GameMode's order and length.
 */
#include "core/ModeNames.hpp"

namespace voxtrench {
namespace {

constexpr std::string_view kNames[] = {"classic", "no-guess", "daily"};
constexpr std::string_view kCaptions[] = {"CLASSIC", "NO GUESS", "DAILY"};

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

std::string_view ModeCaption(GameMode mode) {
    const auto index = static_cast<std::size_t>(mode);
    return index < std::size(kCaptions) ? kCaptions[index] : std::string_view();
}

GameMode FollowingMode(GameMode mode) {
    // DAILY is 2, so 3 % 3 gives 0, which is CLASSIC.
    return static_cast<GameMode>((static_cast<std::size_t>(mode) + 1) % std::size(kNames));
}

}  // namespace voxtrench
