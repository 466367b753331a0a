#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "backends/browser/CoverageDistanceField.hpp"

namespace voxtrench {
namespace {

// A 21-pixel square picture with a filled square from 6 to 14 in both directions.
constexpr int kSide = 21;

std::vector<std::uint8_t> FilledSquare(std::uint8_t edgeCoverage) {
    std::vector<std::uint8_t> coverage(kSide * kSide, 0);
    for (int y = 6; y <= 14; ++y) {
        for (int x = 6; x <= 14; ++x) {
            const bool edge = x == 6 || x == 14 || y == 6 || y == 14;
            coverage[y * kSide + x] = edge ? edgeCoverage : 255;
        }
    }
    return coverage;
}

int At(const std::vector<std::uint8_t>& field, int x, int y) {
    return field[y * kSide + x];
}

TEST(CoverageDistanceField, RisesInwardFromTheOutlineAndIsFlatBeyondThePadding) {
    const auto field = DistanceFieldOf(FilledSquare(255), kSide, kSide);
    // Along the middle row, from outside the reach to the centre.
    for (int x = 1; x < 10; ++x)
        EXPECT_LE(At(field, x, 10), At(field, x + 1, 10)) << "at x = " << x;
    EXPECT_EQ(At(field, 0, 10), 0) << "six pixels out lies beyond the padding";
    EXPECT_LT(At(field, 5, 10), 128) << "the pixel just outside";
    EXPECT_GT(At(field, 6, 10), 128) << "the pixel just inside";
    EXPECT_NEAR((At(field, 5, 10) + At(field, 6, 10)) / 2, 128, 2) << "the outline lies between them";
    EXPECT_NEAR(At(field, 10, 10), 128 + 4.5 * 128 / 5, 1) << "the centre lies four and a half pixels in";
}

// A pixel's share of cover moves the outline across it: half a pixel is 128 / kPadding / 2 = 12.8.
struct EdgeCase {
    std::uint8_t coverage;
    int expected;
};

TEST(CoverageDistanceField, APartlyCoveredPixelPlacesTheOutlineWithinIt) {
    for (const EdgeCase& edge : {EdgeCase{128, 128}, EdgeCase{64, 122}, EdgeCase{192, 134}}) {
        const auto field = DistanceFieldOf(FilledSquare(edge.coverage), kSide, kSide);
        EXPECT_NEAR(At(field, 6, 10), edge.expected, 1) << "coverage " << int(edge.coverage);
    }
}

TEST(CoverageDistanceField, AnEmptyOrFullPictureHasNoOutline) {
    EXPECT_EQ(DistanceFieldOf(std::vector<std::uint8_t>(9, 0), 3, 3), std::vector<std::uint8_t>(9, 0));
    EXPECT_EQ(DistanceFieldOf(std::vector<std::uint8_t>(9, 255), 3, 3), std::vector<std::uint8_t>(9, 255));
}

}  // namespace
}  // namespace voxtrench
