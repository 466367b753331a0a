#pragma once

#include <string>

namespace voxtrench {

// Hands a web or store address to the system, which opens it outside the game.
class AddressOpener {
public:
    virtual ~AddressOpener() = default;
    virtual void Open(const std::string& address) = 0;
};

}  // namespace voxtrench
