#include "ui/LevelButtonImageFlasher.hpp"

#include "core/AnimationConfig.hpp"
#include "engine/Runtime.hpp"

namespace voxtrench::GameUI {

void LevelButtonImageFlasher::Start() {
    still_ = GetRuntime().ReducedMotion();
}

void LevelButtonImageFlasher::Update(float dt) {
    const auto* animation = AnimationConfig::Instance();
    if (animation == nullptr || still_) return;
    const float duration = animation->LevelSwitchArrowFlashDuration;
    // A phase of no length would flip for ever within one frame; the arrows then stay as they are.
    if (duration <= 0.0f) return;
    time += dt;
    while (time >= duration) {
        Flip();
        time -= duration;
    }
}

void LevelButtonImageFlasher::Flip() {
    isOn = !isOn;
    const glm::vec4 color{1.0f, 1.0f, 1.0f, isOn ? 1.0f : 0.0f};
    previous->color = color;
    following->color = color;
}

}  // namespace voxtrench::GameUI
