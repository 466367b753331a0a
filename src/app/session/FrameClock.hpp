#pragma once

#include <optional>

namespace voxtrench {

// The steps a loop paced by the display hands the game, from a monotonic clock: the first frame a
// sixtieth of a second, and a frame longer than kLongestStep (a stall, a debugger, a tab in the
// background) taken as that long, so that no animation jumps. A wait the loop chose because nothing
// moved counts in full, so that the timed waits of the game end on time. The play time reads the
// clock itself and counts the whole of it.
class FrameClock {
public:
    static constexpr float kFirstStep = 1.0f / 60.0f;
    static constexpr float kLongestStep = 0.1f;

    // The step from the previous reading to `now`, in seconds, `waited` of them spent idle.
    float Step(double now, double waited = 0.0);

private:
    std::optional<double> last_;
};

}  // namespace voxtrench
