#pragma once

#include "engine/Component.hpp"

namespace voxtrench::engine {

// The screen's unsafe margins in the units of the canvases that use them; whoever knows the
// screen keeps them current.
struct ScreenInsets {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
};

// Insets its node's rectangle by the screen's unsafe margins on the chosen sides.
class SafeArea : public Component {
public:
    bool left = true;
    bool right = true;
    bool top = true;
    bool bottom = true;

    static void SetScreenInsets(ScreenInsets insets) { screenInsets_ = insets; }
    static ScreenInsets CurrentInsets() { return screenInsets_; }

    void LateUpdate(float dt) override;

private:
    inline static ScreenInsets screenInsets_{};
};

}  // namespace voxtrench::engine
