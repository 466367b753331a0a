#pragma once

#include "engine/Component.hpp"
#include "engine/ui/ScreenInsets.hpp"

namespace voxtrench::engine {

// Insets its node's rectangle by the run's unsafe margins of the screen on the chosen sides.
class SafeArea : public Component {
public:
    bool left = true;
    bool right = true;
    bool top = true;
    bool bottom = true;

    void LateUpdate(float dt) override;
};

}  // namespace voxtrench::engine
