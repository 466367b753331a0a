#pragma once

namespace voxtrench::engine {

// The clocks of one frame: game time advances by the frame step, real time by the wall clock.
struct FrameTime {
    float deltaTime = 0.0f;
    double gameTime = 0.0;
    double realTime = 0.0;
    long frameCount = 0;
};

}  // namespace voxtrench::engine
