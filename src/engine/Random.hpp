#pragma once

#include <cstdint>

namespace voxtrench::engine {

// The one process-wide uniform source. The mapping from raw numbers to ranges is our own, so a
// seed replays the same game on every standard library (desktop and web alike).
class Random {
public:
    static void Seed(std::uint64_t seed);
    static void SeedFromClock();

    // Uniform integer in [min, max); returns min when the range is empty.
    static int Range(int min, int max);
    // Uniform float in [min, max], both ends included.
    static float Range(float min, float max);
};

}  // namespace voxtrench::engine
