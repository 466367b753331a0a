#pragma once

#include <string>
#include <vector>

#include "platform/AddressOpener.hpp"

namespace voxtrench {

// Opens web and store addresses in a new tab that cannot reach back into the game's page.
class WebAddressOpener final : public AddressOpener {
public:
    void Open(const std::string& address) override;

    const std::vector<std::string>& Opened() const { return opened_; }

private:
    std::vector<std::string> opened_;
};

}  // namespace voxtrench
