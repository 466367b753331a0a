#pragma once

#include "platform/WallClock.hpp"

namespace voxtrench {

// The machine's own clock.
class SystemWallClock final : public WallClock {
public:
    TimePoint Now() const override { return std::chrono::system_clock::now(); }
};

}  // namespace voxtrench
