#pragma once

#include "engine/Component.hpp"
#include "engine/ui/SafeArea.hpp"
#include "platform/Display.hpp"

namespace voxtrench {

namespace engine {
class Canvas;
}

// Hands the screen's unsafe margins, as the platform reports them, to the safe-area panels
// every frame, in the units of the canvas they sit on.
class SafeAreaReporter final : public engine::Component {
public:
    const Display* display = nullptr;
    const engine::Canvas* canvas = nullptr;

    void Update(float dt) override;

    // The margins of `safeArea` inside a screen of the given size, scaled to a canvas
    // `canvasWidth` units wide. A safe area reaching past the screen adds no margin.
    static engine::ScreenInsets Insets(SafeAreaRect safeArea, int screenWidth, int screenHeight, float canvasWidth);
};

}  // namespace voxtrench
