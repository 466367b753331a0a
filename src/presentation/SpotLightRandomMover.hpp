#pragma once

#include "core/GameEnum.hpp"
#include "engine/Component.hpp"
#include "platform/Display.hpp"

namespace voxtrench::SpotLight {

// Lets the light wander over the stage: it turns and tilts a little every frame and bounces
// back at the bounds with a fresh random speed.
class SpotLightRandomMover final : public engine::Component {
public:
    SpotLightLRDirection lrDirection = SpotLightLRDirection::LEFT;
    SpotLightUDDirection udDirection = SpotLightUDDirection::UP;
    // Degrees per frame about the vertical axis (left and right).
    float speedY = 0.0f;
    // Degrees per frame about the horizontal axis (up and down).
    float speedX = 0.0f;
    Display* display = nullptr;

    void Start() override;
    void Update(float dt) override;
    engine::Motion Moves() const override { return still_ ? engine::Motion::Still : engine::Motion::Slow; }

private:
    float DrawSpeed();
    void Step();
    void Bounce();

    // With reduced motion the light stays where it was first put.
    bool still_ = false;
};

}  // namespace voxtrench::SpotLight
