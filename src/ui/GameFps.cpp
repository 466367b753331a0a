#include "ui/GameFps.hpp"

#include <cstdio>

#include "engine/Node.hpp"
#include "engine/Runtime.hpp"
#include "engine/ui/TextLabel.hpp"

namespace voxtrench {

void GameFps::Start() {
    frameCount = 0;
    prevTime = 0.0f;
}

void GameFps::Update(float /*dt*/) {
    ++frameCount;
    // Real time, so that the counter tells the truth whatever the game's time step.
    const float now = static_cast<float>(GetRuntime().GetTime().realTime);
    const float elapsed = now - prevTime;
    if (elapsed < kInterval) return;
    if (auto* label = GetNode().GetComponent<engine::TextLabel>()) {
        label->text = Format(static_cast<float>(frameCount) / elapsed);
    }
    frameCount = 0;
    prevTime = static_cast<float>(GetRuntime().RealTimeNow());
}

std::string GameFps::Format(float framesPerSecond) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(framesPerSecond));
    return text;
}

}  // namespace voxtrench
