#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/AddressOpener.hpp"

namespace voxtrench {

// Opens web and store addresses with the desktop's xdg-open, started with an argument vector so
// that no shell ever reads the address, and with an environment that holds none of the game's
// settings. Only https:, http: and market: addresses leave the game.
class XdgAddressOpener final : public AddressOpener {
public:
    // Starts a program with these arguments without waiting for it; false when it could not.
    using Launcher = std::function<bool(const std::vector<std::string>& arguments)>;

    XdgAddressOpener();
    explicit XdgAddressOpener(Launcher launcher) : launcher_(std::move(launcher)) {}

    void Open(const std::string& address) override;

private:
    Launcher launcher_;
};

}  // namespace voxtrench
