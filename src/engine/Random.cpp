/*
 * Draws uniform integers and floats from one lazily created Mersenne Twister that the whole
 * process shares. Seeding restarts its sequence, and each draw advances it, so a replay needs the
 * same calls in the same order.
 */
#include "engine/Random.hpp"

#include <chrono>
#include <random>

namespace voxtrench::engine {
namespace {

std::mt19937& Generator() {
    static std::mt19937 generator(
        static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return generator;
}

}  // namespace

void Random::Seed(std::uint64_t seed) {
    // A seed sequence keeps 32 bits of each value, so both halves go in separately.
    std::seed_seq sequence{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32)};
    Generator().seed(sequence);
}

void Random::SeedFromClock() {
    Seed(static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    // Rejecting the top sliver keeps every value equally likely.
    const std::uint32_t limit = UINT32_MAX - UINT32_MAX % span;
    std::uint32_t draw = 0;
    do {
        draw = Generator()();
    } while (draw >= limit);
    return static_cast<int>(static_cast<std::int64_t>(min) + draw % span);
}

float Random::Range(float min, float max) {
    const double unit = static_cast<double>(Generator()()) / static_cast<double>(UINT32_MAX);
    return static_cast<float>(min + (static_cast<double>(max) - min) * unit);
}

}  // namespace voxtrench::engine
