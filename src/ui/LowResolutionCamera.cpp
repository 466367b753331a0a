#include "ui/LowResolutionCamera.hpp"

#include "platform/Display.hpp"

namespace voxtrench {

void LowResolutionCamera::Start() {
    const long long width = display->ScreenWidth();
    const long long height = display->ScreenHeight();
    if (width <= 0 || height <= 0) return;
    // Whole-number arithmetic, so that the capped height comes out as exactly 1024.
    const bool capped = height > kMaxHeight;
    const long long renderWidth = capped ? width * kMaxHeight / height : width;
    const long long renderHeight = capped ? kMaxHeight : height;
    display->SetResolution(static_cast<int>(renderWidth), static_cast<int>(renderHeight), kRefreshRate);
}

}  // namespace voxtrench
