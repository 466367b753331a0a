#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace voxtrench {

// A player's name as the ranking sends and shows it, whoever typed it: no control, separator or
// direction character, at most kCharacterLimit characters as the eye counts them and kByteLimit
// bytes of UTF-8, and "No Name" for a name that shows nothing, so that no row of the board is
// blank. The ranking server holds names to the same rule.
class PlayerName {
public:
    static constexpr std::size_t kCharacterLimit = 12;
    // Twelve characters of a few marks each, or ten family emoji; a hundred such names make a list
    // of tens of kilobytes.
    static constexpr std::size_t kByteLimit = 256;
    static constexpr const char* kNoName = "No Name";

    static std::string From(std::string_view text);
};

}  // namespace voxtrench
