/*
 * Stands in for a screen: a resolution request is recorded at once but changes the render size
 * only at EndFrame.
 */
#include "backends/recording/HeadlessDisplay.hpp"

namespace voxtrench {

HeadlessDisplay::HeadlessDisplay(int width, int height)
    : width_(width), height_(height), renderWidth_(width), renderHeight_(height) {}

void HeadlessDisplay::SetResolution(int width, int height, int preferredRefreshRate) {
    const ResolutionRequest request{width, height, preferredRefreshRate};
    requests_.push_back(request);
    // The last request of a frame wins: 1280x720 followed by 640x360 renders at 640x360, though
    // both stay in requests_.
    pendingRequest_ = request;
}

SafeAreaRect HeadlessDisplay::SafeArea() const {
    // Without a set safe area the whole display counts, at its own size rather than the render
    // size.
    return safeArea_.value_or(SafeAreaRect{0.0f, 0.0f, static_cast<float>(width_), static_cast<float>(height_)});
}

void HeadlessDisplay::EndFrame() {
    if (!pendingRequest_) return;
    renderWidth_ = pendingRequest_->width;
    renderHeight_ = pendingRequest_->height;
    pendingRequest_.reset();
}

}  // namespace voxtrench
