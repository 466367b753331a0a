#pragma once

#include <optional>
#include <string>

#include "platform/Settings.hpp"

namespace voxtrench {

// Where the online ranking lives and how the game introduces itself there. The REST key is a
// secret of the game's account: it goes into request headers and nowhere else.
struct RestObjectStoreSettings {
    static constexpr const char* kAddress = "ObjectStoreAddress";
    static constexpr const char* kApplicationId = "ObjectStoreApplicationId";
    static constexpr const char* kRestKey = "ObjectStoreRestKey";

    // "https://host/parse", without a trailing slash.
    std::string address;
    std::string applicationId;
    std::string restKey;

    // None when no address is configured, or when what is configured cannot be used (warned
    // about): the ranking then keeps the embedded store.
    static std::optional<RestObjectStoreSettings> Read(const Settings& settings);
};

}  // namespace voxtrench
