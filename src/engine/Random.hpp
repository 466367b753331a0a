#pragma once

#include <cstdint>
#include <initializer_list>
#include <random>

namespace voxtrench::engine {

// A seeded uniform source. The Mersenne Twister and its seed sequence are fixed by the standard,
// and the mapping from raw numbers to ranges is our own, so one seed gives the same numbers on
// every standard library (desktop and web alike); the standard distributions would not.
class RandomStream {
public:
    // Seeded by the seed sequence of these words.
    explicit RandomStream(std::initializer_list<std::uint32_t> words);
    // Seeded by a run's seed, its two halves as the words; each run owns its stream
    // (`Runtime::Random`), so what one run draws never shifts another's numbers.
    static RandomStream Seeded(std::uint64_t seed);
    // Seeded from the clock: a different game every launch.
    static RandomStream FromClock();

    // Uniform integer in [min, max); returns min when the range is empty.
    int Range(int min, int max);
    // Uniform float in [min, max], both ends included.
    float Range(float min, float max);

private:
    std::mt19937 generator_;
};

}  // namespace voxtrench::engine
