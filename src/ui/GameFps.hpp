#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.hpp"

namespace voxtrench {

// Shows the frames per second on its node's label, refreshed every half second of real time.
class GameFps final : public engine::Component {
public:
    std::int32_t frameCount = 0;
    float prevTime = 0.0f;

    void Start() override;
    void Update(float dt) override;
    // The count it shows is of the frames the game runs.
    engine::Motion Moves() const override { return engine::Motion::Ambient; }

    // Up to seven significant digits, no trailing zeros: 60 reads "60".
    static std::string Format(float framesPerSecond);

    static constexpr float kInterval = 0.5f;
};

}  // namespace voxtrench
