#pragma once

#include <string>
#include <vector>

#include "platform/AddressOpener.hpp"

namespace voxtrench {

// Opens nothing; remembers every address it was given, in order.
class RecordingAddressOpener final : public AddressOpener {
public:
    void Open(const std::string& address) override { addresses_.push_back(address); }
    const std::vector<std::string>& Addresses() const { return addresses_; }

private:
    std::vector<std::string> addresses_;
};

}  // namespace voxtrench
