#pragma once

#include <memory>

#include "engine/Component.hpp"
#include "engine/Node.hpp"
#include "engine/Tween.hpp"

namespace voxtrench::ShutterImage {

// Drops the shutter over the screen and lifts it back to where it began to close.
class ShutterMover final : public engine::Component {
public:
    engine::Node* shutter = nullptr;
    float originY = 0.0f;

    // Each move takes over from one still running, so that two never fight over the shutter.
    void Close();
    void Open();
    // Leaves the shutter where it stands, for whoever places it next.
    void Stop();

private:
    void Play(std::shared_ptr<engine::Tween> move);

    std::shared_ptr<engine::Tween> moving_;
};

}  // namespace voxtrench::ShutterImage
