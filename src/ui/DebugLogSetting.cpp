/*
 * Turns the log setting into a yes or no. The value is lowered to small letters and looked up in
 * two word lists; a missing one means off without a warning.
 */
#include "ui/DebugLogSetting.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace voxtrench {

bool DebugLogWanted(const Settings& settings) {
    auto value = settings.Get(kLogSetting);
    if (!value) return false;
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold.
    std::transform(value->begin(), value->end(), value->begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    constexpr std::array<std::string_view, 4> kOn{"on", "true", "yes", "1"};
    constexpr std::array<std::string_view, 4> kOff{"off", "false", "no", "0"};
    if (std::find(kOn.begin(), kOn.end(), *value) != kOn.end()) return true;
    if (std::find(kOff.begin(), kOff.end(), *value) == kOff.end()) {
        settings.Warn(kLogSetting, "is neither on nor off; the debug log stays off");
    }
    return false;
}

}  // namespace voxtrench
