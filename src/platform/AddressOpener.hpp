#pragma once

#include <string>
#include <string_view>

namespace voxtrench {

// Hands a web or store address to the system, which opens it outside the game.
class AddressOpener {
public:
    virtual ~AddressOpener() = default;
    virtual void Open(const std::string& address) = 0;

    // Whether the address may leave the game: https:, http: or market: with something after it,
    // and no control character or space anywhere.
    static bool IsOpenable(std::string_view address);
};

}  // namespace voxtrench
