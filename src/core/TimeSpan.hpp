#pragma once

#include <cmath>
#include <cstdint>

namespace voxtrench {

// A duration as a signed count of 100-nanosecond ticks.
struct TimeSpan {
    static constexpr std::int64_t kTicksPerMillisecond = 10'000;
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;

    std::int64_t ticks = 0;

    static constexpr TimeSpan FromMilliseconds(std::int64_t milliseconds) {
        return TimeSpan{milliseconds * kTicksPerMillisecond};
    }
    // Seconds held as a float become whole milliseconds, rounded half away from zero.
    static TimeSpan FromSeconds(float seconds) {
        const double milliseconds = static_cast<double>(seconds) * 1000.0;
        return FromMilliseconds(static_cast<std::int64_t>(milliseconds + (milliseconds < 0.0 ? -0.5 : 0.5)));
    }

    double TotalSeconds() const { return static_cast<double>(ticks) / kTicksPerSecond; }

    friend constexpr bool operator==(TimeSpan, TimeSpan) = default;
};

}  // namespace voxtrench
