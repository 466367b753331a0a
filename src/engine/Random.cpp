/*
 * Draws uniform numbers from a generator seeded with 32-bit words. Each draw advances the
 * generator, so the order of calls decides the numbers that follow.
 */
#include "engine/Random.hpp"

#include <chrono>

namespace voxtrench::engine {

RandomStream RandomStream::Seeded(std::uint64_t seed) {
    return RandomStream{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32)};
}

RandomStream RandomStream::FromClock() {
    return Seeded(static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

RandomStream::RandomStream(std::initializer_list<std::uint32_t> words) {
    std::seed_seq sequence(words);
    generator_.seed(sequence);
}

int RandomStream::Range(int min, int max) {
    if (max <= min) return min;
    // Subtracting in 64 bits avoids overflow when the range covers nearly all ints.
    const std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    // Rejecting the top sliver keeps every value equally likely.
    const std::uint32_t limit = UINT32_MAX - UINT32_MAX % span;
    // With a span of 10 the limit is 4294967290, so the top six raw values are drawn again.
    std::uint32_t draw = 0;
    do {
        draw = generator_();
    } while (draw >= limit);
    return static_cast<int>(static_cast<std::int64_t>(min) + draw % span);
}

float RandomStream::Range(float min, float max) {
    // Dividing by the largest raw value, not one more, lets `unit` reach 1 and the result reach
    // `max`.
    const double unit = static_cast<double>(generator_()) / static_cast<double>(UINT32_MAX);
    return static_cast<float>(min + (static_cast<double>(max) - min) * unit);
}

}  // namespace voxtrench::engine
