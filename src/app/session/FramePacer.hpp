#pragma once

#include <optional>

#include "engine/Pace.hpp"

namespace voxtrench {

// Which of the frames the game steps are drawn, and how long the loop may then wait. A frame in
// which something moves, the player acts, a timed wait runs out or the motion comes to rest is
// drawn; one with only ambient motion at most kAmbientRate times a second, kSlowRate times while
// only slow motion runs; one in which nothing happens not at all. The game itself is stepped as before, so its times
// and tweens stay exact.
class FramePacer {
public:
    static constexpr double kAmbientRate = 30.0;
    // Recorded at 30, 20 and 15 frames a second and looked at side by side, the light's wander
    // shows no step at 15: it shifts a soft-edged patch of light a few pixels a frame. The spin's
    // hard edges keep the ambient rate.
    static constexpr double kSlowRate = 15.0;

    // After the frame stepped at `now` (seconds, the session's clock): whether to draw it, given
    // whether the player acted in it and what the frames after it have to show.
    bool Draw(double now, bool acted, const engine::Pace& pace);
    // Seconds the loop may wait for the player from `now` before it runs the next frame: none
    // while anything moves (the display paces the frames), until the next timed wait runs out,
    // or without end.
    std::optional<double> IdleFor(double now) const;

private:
    engine::Pace last_;
    std::optional<double> dueAt_;
    std::optional<double> drawnAt_;
};

}  // namespace voxtrench
