/*
 * Joins the GLES renderer, the house advertisement overlay and the screen notice into what a loop
 * with a screen needs: placement, drawing, pacing and presses. Draw, Press and AdCloseButton
 * measure the overlay against the same CanvasSize, so a press is tested in the units the overlay
 * was drawn in.
 */
#include "app/screen/ScreenFrame.hpp"

#include "app/session/CanvasSize.hpp"

namespace voxtrench {

CanvasPlacement ScreenFrame::Placement(const FrameSizes& sizes) {
    const Viewport viewport = GlesRenderer::Fit(sizes);
    return {viewport.x, viewport.y, viewport.width, viewport.height, sizes.windowHeight};
}

void ScreenFrame::Draw(GlesRenderer& renderer, const engine::Runtime& runtime, const FrameSizes& sizes, double now) {
    // The draw list is built on the runtime's own real time, while the overlay gets the caller's
    // `now`.
    renderer.Draw(drawList_.Build(runtime, runtime.RealTimeNow()), sizes,
                  [this, &runtime, now](UIDrawer& drawer, Viewport viewport, TextureCache& textures) {
                      overlay_.Draw(drawer, viewport, textures, CanvasSize(runtime), now);
                  });
}

engine::Pace ScreenFrame::Demand(bool pictureLost, double now) const {
    // Moving makes FramePacer draw without waiting for a due time; otherwise the notice alone sets
    // when the next frame is due.
    if (pictureLost) return {engine::Motion::Moving, {}};
    return {engine::Motion::Still, notice_.GoesIn(now)};
}

bool ScreenFrame::Press(glm::vec2 point, const engine::Runtime& runtime) const {
    return overlay_.Press(point, CanvasSize(runtime));
}

std::optional<glm::vec2> ScreenFrame::AdCloseButton(const engine::Runtime& runtime) const {
    if (!ads_.InterstitialShowing()) return std::nullopt;
    return HouseAdOverlay::CloseButton(CanvasSize(runtime)).Centre();
}

}  // namespace voxtrench
