/*
 * Gives a field's text as it stands, or formats its number.
 */
#include "platform/ObjectStore.hpp"

#include <cmath>
#include <cstdio>

namespace voxtrench {

std::string CloudObject::GetText(const std::string& field) const {
    auto it = fields_.find(field);
    if (it == fields_.end()) return {};
    if (const auto* text = std::get_if<std::string>(&it->second)) return *text;
    const double number = std::get<double>(it->second);
    char buffer[64];
    // The bound lies just below 2^63, about 9.22e18, so the cast to long long cannot overflow.
    if (std::isfinite(number) && std::trunc(number) == number && std::abs(number) < 9.2e18) {
        std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(number));
    } else {
        // Seventeen significant digits bring back the same double when read again; 0.1 becomes
        // 0.10000000000000001.
        std::snprintf(buffer, sizeof buffer, "%.17g", number);
    }
    return buffer;
}

}  // namespace voxtrench
