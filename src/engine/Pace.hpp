#pragma once

#include <cstdint>
#include <optional>
#include <unordered_set>

namespace voxtrench::engine {

// How much of the display the game's motion needs, least first.
enum class Motion : std::uint8_t {
    // Nothing moves: no frame is needed until the player acts or a timed wait runs out.
    Still,
    // Only slow, soft motion that goes on by itself (a wandering light, a running clock), which
    // reads as smooth at half the rate of other ambient motion.
    Slow,
    // Only motion that goes on by itself (a wandering light, an endless spin, a flashing label),
    // which reads as smooth drawn at a lower rate.
    Ambient,
    // A transition, or something the player set off: every frame of the display.
    Moving,
};

// The parts of the scenes (nodes and their components) that a player can see move, when something
// covers all the rest; ambient motion anywhere else needs no frame.
using SeenParts = std::unordered_set<const void*>;

// What the frames to come have to show: the strongest motion, and how soon the first timed wait
// runs out.
struct Pace {
    Motion motion = Motion::Still;
    // Seconds until the earliest timed wait is over; none when only the player can start anything.
    std::optional<double> dueIn;

    // The stronger motion of the two and the earlier due time.
    Pace& operator|=(const Pace& other) {
        if (other.motion > motion) motion = other.motion;
        if (other.dueIn && (!dueIn || *other.dueIn < *dueIn)) dueIn = other.dueIn;
        return *this;
    }
};

}  // namespace voxtrench::engine
