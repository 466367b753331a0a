#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace voxtrench {

// A player's name as the ranking sends and shows it, whoever typed it: printable, at most
// kCharacterLimit characters as the eye counts them, and "No Name" for a name that shows nothing,
// so that no row of the board is blank.
class PlayerName {
public:
    static constexpr std::size_t kCharacterLimit = 12;
    static constexpr const char* kNoName = "No Name";

    static std::string From(std::string_view text);
};

}  // namespace voxtrench
