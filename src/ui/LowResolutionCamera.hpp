#pragma once

#include "engine/Component.hpp"

namespace voxtrench {

class Display;

// Caps the rendering height at 1024 pixels, keeping the screen's aspect ratio, at a low refresh
// rate; it replaces any earlier resolution request.
class LowResolutionCamera final : public engine::Component {
public:
    Display* display = nullptr;

    void Start() override;

    static constexpr int kMaxHeight = 1024;
    static constexpr int kRefreshRate = 15;
};

}  // namespace voxtrench
