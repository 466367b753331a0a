#pragma once

#include <optional>

namespace voxtrench {

// The steps a loop paced by the display hands the game, from a monotonic clock: the first frame a
// sixtieth of a second, and a frame longer than kLongestStep (a stall, a debugger, a tab in the
// background) taken as that long, so that no animation jumps. The play time reads the clock itself
// and counts the whole of it.
class FrameClock {
public:
    static constexpr float kFirstStep = 1.0f / 60.0f;
    static constexpr float kLongestStep = 0.1f;

    // The step from the previous reading to `now`, in seconds.
    float Step(double now);

private:
    std::optional<double> last_;
};

}  // namespace voxtrench
