#pragma once

#include "platform/Haptics.hpp"

namespace voxtrench {

// The page's vibration, where the browser has it and allows it (after the player's first touch).
class PageHaptics final : public Haptics {
public:
    void Pulse(int milliseconds) override;
};

}  // namespace voxtrench
