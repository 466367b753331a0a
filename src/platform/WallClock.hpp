#pragma once

#include <chrono>

namespace voxtrench {

// The device's local date and time, as the advertising rules read it.
class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    virtual ~WallClock() = default;
    virtual TimePoint Now() const = 0;
};

}  // namespace voxtrench
