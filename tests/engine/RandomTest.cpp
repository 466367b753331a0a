#include <gtest/gtest.h>

#include <vector>

#include "engine/Random.hpp"

namespace voxtrench::engine {
namespace {

std::vector<int> Draws(RandomStream& stream, int count, int max) {
    std::vector<int> draws;
    for (int index = 0; index < count; ++index)
        draws.push_back(stream.Range(0, max));
    return draws;
}

// A seed names the same numbers on every build: the page's standard library must give what the
// desktop's gave when these were written down.
TEST(RandomStreamTest, DrawsTheNumbersItsSeedNames) {
    RandomStream stream{7, 0};
    EXPECT_EQ(Draws(stream, 12, 5), (std::vector<int>{2, 4, 4, 0, 1, 0, 3, 3, 1, 1, 1, 1}));
}

TEST(RandomStreamTest, EmptyRangeGivesItsLowerEnd) {
    RandomStream stream{1};
    EXPECT_EQ(stream.Range(4, 4), 4);
    EXPECT_EQ(stream.Range(4, 2), 4);
}

}  // namespace
}  // namespace voxtrench::engine
