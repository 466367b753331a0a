#include "backends/glfw/DesktopDisplay.hpp"

#include <algorithm>

namespace voxtrench {

DesktopDisplay::DesktopDisplay(int width, int height)
    : width_(width), height_(height), renderWidth_(width), renderHeight_(height) {}

// A size beyond the screen would only cost memory, and one below a pixel cannot be drawn into.
void DesktopDisplay::SetResolution(int width, int height, int /*preferredRefreshRate*/) {
    pending_ = Size{std::clamp(width, 1, width_), std::clamp(height, 1, height_)};
}

SafeAreaRect DesktopDisplay::SafeArea() const {
    return {0.0f, 0.0f, static_cast<float>(width_), static_cast<float>(height_)};
}

void DesktopDisplay::EndFrame() {
    if (!pending_) return;
    renderWidth_ = pending_->width;
    renderHeight_ = pending_->height;
    pending_.reset();
}

}  // namespace voxtrench
