/*
 * Gives a screen 1080 pixels wide in the window's shape: 800 by 600 becomes 1080 by 810.
 */
#include "app/session/PhoneScreen.hpp"

#include <algorithm>
#include <cmath>

namespace voxtrench {

PhoneScreen PhoneScreenFor(int windowWidth, int windowHeight) {
    constexpr int kPhoneWidth = 1080;
    // Sides below one count as one, which keeps a zero width from dividing.
    const double shape = static_cast<double>(std::max(windowHeight, 1)) / static_cast<double>(std::max(windowWidth, 1));
    return {kPhoneWidth, static_cast<int>(std::lround(kPhoneWidth * shape))};
}

}  // namespace voxtrench
