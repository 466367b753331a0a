/*
 * Turns raw settings into a checked store address, application id and REST key, or into nothing.
 * Read goes through them in that order and gives up at the first it refuses. An absent or empty
 * address ends it without a warning, while the other refusals warn under the setting concerned.
 */
#include "backends/rest/RestObjectStoreSettings.hpp"

#include <algorithm>
#include <cctype>

namespace voxtrench {
namespace {

std::string Lowered(std::string text) {
    // The unsigned char matters: std::tolower is undefined for negative values other than EOF.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Letters the HTTP header of a value may not hold; they would split or end the header.
bool IsHeaderSafe(const std::string& value) {
    return std::none_of(value.begin(), value.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
}

// Class paths and queries are appended to the address later, so a '?' or '#' already in it would
// swallow them.
bool IsPlain(const std::string& address) {
    return std::none_of(address.begin(), address.end(),
                        [](unsigned char c) { return c <= ' ' || c == '?' || c == '#' || c >= 0x7f; });
}

// The host of "scheme://user@host:port/path", brackets and all for an IPv6 address.
std::string HostOf(const std::string& address) {
    const std::size_t start = address.find("://") + 3;
    std::string authority = address.substr(start, address.find('/', start) - start);
    // Without a user part rfind gives npos, and npos + 1 wraps to 0, which keeps the whole text.
    authority = authority.substr(authority.rfind('@') + 1);
    // An IPv6 address has colons of its own, so the cut is at the bracket: "[::1]:8080" gives
    // "[::1]".
    if (authority.starts_with('[')) return authority.substr(0, authority.find(']') + 1);
    return authority.substr(0, authority.find(':'));
}

// 127.0.0.0/8 written as four decimal numbers.
bool IsLoopbackIpv4(const std::string& host) {
    int parts = 0;
    std::size_t at = 0;
    // The <= lets a trailing dot yield one more, empty part, so "127.0.0.1." is refused.
    while (at <= host.size()) {
        const std::size_t dot = std::min(host.find('.', at), host.size());
        const std::string part = host.substr(at, dot - at);
        // Length and digits are tested before std::stoi, which would throw on empty, non-numeric
        // or huge text.
        if (part.empty() || part.size() > 3 ||
            !std::all_of(part.begin(), part.end(), [](unsigned char c) { return std::isdigit(c) != 0; }) ||
            std::stoi(part) > 255 || (parts == 0 && part != "127")) {
            return false;
        }
        ++parts;
        at = dot + 1;
    }
    // Short forms fail here: "127.1" has only two parts.
    return parts == 4;
}

// Plain http carries the REST key in clear, so it may only reach this machine.
bool IsLoopback(const std::string& host) {
    const std::string lowered = Lowered(host);
    return lowered == "localhost" || lowered == "[::1]" || IsLoopbackIpv4(lowered);
}

}  // namespace

std::optional<RestObjectStoreSettings> RestObjectStoreSettings::Read(const Settings& settings) {
    RestObjectStoreSettings read;
    read.address = settings.Get(kAddress).value_or("");
    if (read.address.empty()) return std::nullopt;
    while (read.address.size() > 1 && read.address.back() == '/')
        read.address.pop_back();
    const std::size_t schemeEnd = read.address.find("://");
    const std::string scheme = Lowered(read.address.substr(0, schemeEnd));
    if ((scheme != "https" && scheme != "http") || !IsPlain(read.address) || HostOf(read.address).empty()) {
        settings.Warn(kAddress, "is not an http:// or https:// address; the ranking stays on this device");
        return std::nullopt;
    }
    if (scheme == "http" && !IsLoopback(HostOf(read.address))) {
        settings.Warn(kAddress,
                      "is a plain http:// address of another machine, which would carry the key in clear; "
                      "use https:// (the ranking stays on this device)");
        return std::nullopt;
    }
    read.address = scheme + read.address.substr(schemeEnd);
    read.applicationId = settings.Get(kApplicationId).value_or("");
    if (read.applicationId.empty() || !IsHeaderSafe(read.applicationId)) {
        settings.Warn(kApplicationId, "is missing or holds a line break; the ranking stays on this device");
        return std::nullopt;
    }
    // This key is optional: when it is empty, the store sends no header for it.
    read.restKey = settings.Get(kRestKey).value_or("");
    if (!IsHeaderSafe(read.restKey)) {
        settings.Warn(kRestKey, "holds a line break; the ranking stays on this device");
        return std::nullopt;
    }
    return read;
}

}  // namespace voxtrench
