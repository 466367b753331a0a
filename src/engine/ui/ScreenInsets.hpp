#pragma once

namespace voxtrench::engine {

// The screen's unsafe margins in the units of the canvases that use them; whoever knows the
// screen keeps them current in the run (`Runtime::SetScreenInsets`).
struct ScreenInsets {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
};

}  // namespace voxtrench::engine
