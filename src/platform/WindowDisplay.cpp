#include "platform/WindowDisplay.hpp"

#include <algorithm>

namespace voxtrench {

WindowDisplay::WindowDisplay(int width, int height, SafeAreaRect safeArea)
    : width_(width), height_(height), safeArea_(safeArea), renderWidth_(width), renderHeight_(height) {}

// A size beyond the screen would only cost memory, and one below a pixel cannot be drawn into.
void WindowDisplay::SetResolution(int width, int height, int /*preferredRefreshRate*/) {
    pending_ = Size{std::clamp(width, 1, width_), std::clamp(height, 1, height_)};
}

void WindowDisplay::EndFrame() {
    if (!pending_) return;
    renderWidth_ = pending_->width;
    renderHeight_ = pending_->height;
    pending_.reset();
}

}  // namespace voxtrench
