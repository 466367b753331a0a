#pragma once

#include "engine/Component.hpp"

namespace voxtrench {
class Display;
}

namespace voxtrench::GameResolution {

// Applies the log switch, records the screen's size and renders at 60 percent of it.
class GameResolutionInitializer final : public engine::Component {
public:
    // The screen being measured and asked for the lower resolution.
    Display* display = nullptr;

    void Initialize();

    static constexpr double kResolutionScale = 0.6;
};

}  // namespace voxtrench::GameResolution
