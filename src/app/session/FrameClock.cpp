/*
 * Turns successive clock readings into steps, clamped between zero and `waited` plus the longest
 * step.
 */
#include "app/session/FrameClock.hpp"

#include <algorithm>

namespace voxtrench {

float FrameClock::Step(double now, double waited) {
    const double step = last_ ? now - *last_ : kFirstStep;
    last_ = now;
    return static_cast<float>(std::clamp(step, 0.0, waited + kLongestStep));
}

}  // namespace voxtrench
