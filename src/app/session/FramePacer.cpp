#include "app/session/FramePacer.hpp"

#include <algorithm>
#include <limits>

namespace voxtrench {
namespace {

// Steps of the display come a little early or late: an ambient frame is drawn once most of its
// interval has passed, so that a display at twice the rate draws every other frame, and one at four
// times every fourth.
constexpr double kMostOf = 0.875;
constexpr double kAmbientInterval = kMostOf / FramePacer::kAmbientRate;
constexpr double kSlowInterval = kMostOf / FramePacer::kSlowRate;

}  // namespace

bool FramePacer::Draw(double now, bool acted, const engine::Pace& pace) {
    using engine::Motion;
    const bool due = dueAt_ && now >= *dueAt_;
    const bool settled = pace.motion == Motion::Still && last_.motion != Motion::Still;
    const bool moving = pace.motion == Motion::Moving || last_.motion == Motion::Moving;
    const bool ambient = pace.motion == Motion::Ambient || last_.motion == Motion::Ambient;
    const bool slow = pace.motion == Motion::Slow || last_.motion == Motion::Slow;
    const double interval = ambient ? kAmbientInterval : kSlowInterval;
    const bool ambientDue = (ambient || slow) && (!drawnAt_ || now - *drawnAt_ >= interval);
    last_ = pace;
    dueAt_ = pace.dueIn ? std::optional<double>(now + *pace.dueIn) : std::nullopt;
    const bool draw = acted || due || settled || moving || ambientDue || !drawnAt_;
    if (draw) drawnAt_ = now;
    return draw;
}

std::optional<double> FramePacer::IdleFor(double now) const {
    if (last_.motion != engine::Motion::Still) return std::nullopt;
    if (!dueAt_) return std::numeric_limits<double>::infinity();
    return std::max(*dueAt_ - now, 0.0);
}

}  // namespace voxtrench
