/*
 * Reads the online store's address and credentials from the settings and accepts them only as a
 * whole. Read checks the address, then the application id, then the key, and returns nothing at
 * the first one it cannot use. A missing address is the normal offline case and passes without a
 * warning.
 */
#include "backends/desktop/RestObjectStoreSettings.hpp"

#include <algorithm>

namespace voxtrench {
namespace {

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// Letters the HTTP header of a value may not hold; they would split or end the header.
bool IsHeaderSafe(const std::string& value) {
    return std::none_of(value.begin(), value.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
}

bool IsUsableAddress(const std::string& address) {
    const bool web = StartsWith(address, "https://") || StartsWith(address, "http://");
    const bool hasHost = address.find("://") + 3 < address.size();
    // The unsigned parameter makes bytes from 0x80 up count as large, not negative, so non-ASCII
    // letters are refused.
    const bool plain = std::none_of(address.begin(), address.end(),
                                    [](unsigned char c) { return c <= ' ' || c == '?' || c == '#' || c >= 0x7f; });
    return web && hasHost && plain;
}

}  // namespace

std::optional<RestObjectStoreSettings> RestObjectStoreSettings::Read(const Settings& settings) {
    RestObjectStoreSettings read;
    read.address = settings.Get(kAddress).value_or("");
    if (read.address.empty()) return std::nullopt;
    while (read.address.size() > 1 && read.address.back() == '/')
        read.address.pop_back();
    if (!IsUsableAddress(read.address)) {
        settings.Warn(kAddress, "is not an http:// or https:// address; the ranking stays on this device");
        return std::nullopt;
    }
    read.applicationId = settings.Get(kApplicationId).value_or("");
    if (read.applicationId.empty() || !IsHeaderSafe(read.applicationId)) {
        settings.Warn(kApplicationId, "is missing or holds a line break; the ranking stays on this device");
        return std::nullopt;
    }
    // The key is optional: when unset it stays empty and passes, unlike the application id.
    read.restKey = settings.Get(kRestKey).value_or("");
    if (!IsHeaderSafe(read.restKey)) {
        settings.Warn(kRestKey, "holds a line break; the ranking stays on this device");
        return std::nullopt;
    }
    return read;
}

}  // namespace voxtrench
