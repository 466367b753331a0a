/*
 * Reads the `Motion` setting as a yes or no, where a missing value quietly counts as full motion.
 */
#include "ui/MotionSetting.hpp"

#include <algorithm>
#include <cctype>
#include <string>

namespace voxtrench {

bool ReducedMotionWanted(const Settings& settings) {
    auto value = settings.Get(kMotionSetting);
    if (!value) return false;
    // The lambda takes unsigned char because std::tolower is undefined for most negative values.
    std::transform(value->begin(), value->end(), value->begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (*value == "reduced") return true;
    if (*value != "full") settings.Warn(kMotionSetting, "is neither reduced nor full; the motion stays full");
    return false;
}

}  // namespace voxtrench
