#pragma once

#include "engine/Component.hpp"
#include "engine/Node.hpp"

namespace voxtrench::ShutterImage {

// Drops the shutter over the screen and lifts it back to where it began to close.
class ShutterMover final : public engine::Component {
  public:
    engine::Node* shutter = nullptr;
    float originY = 0.0f;

    void Close();
    void Open();
};

}  // namespace voxtrench::ShutterImage
