/*
 * Fixes the canvas width and derives the height from the screen's proportions.
 */
#include "scene/CanvasShape.hpp"

namespace voxtrench {

// A screen of 1440 by 2960 pixels gives 1080 by 2220 units.
glm::vec2 PortraitCanvasSize(const Display& display) {
    constexpr float kWidth = 1080.0f;
    const int width = display.ScreenWidth();
    const int height = display.ScreenHeight();
    // Also keeps the division below from meeting a zero width.
    if (width <= 0 || height <= 0) return {kWidth, 1920.0f};
    return {kWidth, kWidth * static_cast<float>(height) / static_cast<float>(width)};
}

}  // namespace voxtrench
