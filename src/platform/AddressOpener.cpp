/*
 * Judges an address by two separate tests, its scheme and its bytes, and accepts it only when both
 * pass.
 */
#include "platform/AddressOpener.hpp"

#include <algorithm>
#include <array>
#include <cctype>

namespace voxtrench {
namespace {

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               // The cast is needed because std::tolower is undefined for negative values other
               // than EOF.
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

bool AddressOpener::IsOpenable(std::string_view address) {
    constexpr std::array<std::string_view, 3> kSchemes{"https:", "http:", "market:"};
    const bool known = std::any_of(kSchemes.begin(), kSchemes.end(), [&](std::string_view scheme) {
        // "HTTPS:x" passes, while a bare "https:" does not.
        return StartsWithIgnoringCase(address, scheme) && address.size() > scheme.size();
    });
    const bool clean = std::none_of(address.begin(), address.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        // As unsigned values, bytes from 0x80 up pass, so UTF-8 letters are allowed.
        return byte <= 0x20 || byte == 0x7F;
    });
    return known && clean;
}

}  // namespace voxtrench
