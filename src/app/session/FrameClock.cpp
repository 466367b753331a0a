#include "app/session/FrameClock.hpp"

#include <algorithm>

namespace voxtrench {

float FrameClock::Step(double now) {
    const float step = last_ ? static_cast<float>(now - *last_) : kFirstStep;
    last_ = now;
    return std::clamp(step, 0.0f, kLongestStep);
}

}  // namespace voxtrench
