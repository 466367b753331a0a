#pragma once

#include "engine/Component.hpp"
#include "engine/ui/Image.hpp"

namespace voxtrench::GameUI {

// Blinks the two level arrows hard on and off, one flash duration per phase.
class LevelButtonImageFlasher final : public engine::Component {
public:
    float time = 0.0f;
    bool isOn = true;
    engine::Image* previous = nullptr;
    engine::Image* following = nullptr;

    void Start() override;
    void Update(float dt) override;
    engine::Motion Moves() const override { return still_ ? engine::Motion::Still : engine::Motion::Ambient; }

private:
    void Flip();

    // With reduced motion the arrows stay on.
    bool still_ = false;
};

}  // namespace voxtrench::GameUI
