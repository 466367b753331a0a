/*
 * Turns the display's safe area from screen pixels into canvas units and hands the four margins to
 * the runtime.
 */
#include "ui/SafeAreaReporter.hpp"

#include <algorithm>

#include "engine/Runtime.hpp"
#include "engine/ui/Canvas.hpp"

namespace voxtrench {

void SafeAreaReporter::Update(float /*dt*/) {
    GetRuntime().SetScreenInsets(
        Insets(display->SafeArea(), display->ScreenWidth(), display->ScreenHeight(), canvas->size.x));
}

engine::ScreenInsets SafeAreaReporter::Insets(SafeAreaRect safeArea, int screenWidth, int screenHeight,
                                              float canvasWidth) {
    if (screenWidth <= 0 || screenHeight <= 0) return {};
    // Width alone sets the scale for all four margins: a canvas 540 wide on 1080 pixels gives 0.5,
    // so 100 pixels become 50.
    const float scale = canvasWidth / static_cast<float>(screenWidth);
    const auto margin = [scale](float pixels) { return std::max(pixels, 0.0f) * scale; };
    // The safe area's y counts from the bottom edge: of 2000 pixels, y 60 and height 1840 leave
    // 100 at the top.
    return {.left = margin(safeArea.x),
            .right = margin(static_cast<float>(screenWidth) - safeArea.x - safeArea.width),
            .top = margin(static_cast<float>(screenHeight) - safeArea.y - safeArea.height),
            .bottom = margin(safeArea.y)};
}

}  // namespace voxtrench
