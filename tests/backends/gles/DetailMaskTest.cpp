/*
 * Checks that the two triangle lists a DetailMask hands out tile a 45 by 29 picture exactly, and
 * that chosen pixels land in the right list. Each case marks a fresh mask through its own
 * function, Cover fills the two lists, and Paint turns them into counts per pixel. The test
 * compares those counts with the case's sample pixels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <vector>

#include "backends/gles/DetailMask.hpp"

namespace voxtrench {
namespace {

constexpr int kWidth = 45;
constexpr int kHeight = 29;

// How many rectangles of each kind cover each pixel's centre.
struct Coverage {
    std::vector<int> detailed = std::vector<int>(kWidth * kHeight, 0);
    std::vector<int> smooth = std::vector<int>(kWidth * kHeight, 0);
};

// Takes six corners as one rectangle, with the low corner first and the opposite one third, so
// Cover must keep that order. A failed ASSERT_EQ leaves only this function, not the test that
// called it.
void Paint(const std::vector<glm::vec2>& corners, std::vector<int>& into) {
    ASSERT_EQ(corners.size() % 6, 0u);
    for (std::size_t i = 0; i < corners.size(); i += 6) {
        const glm::vec2 low = corners[i];
        const glm::vec2 high = corners[i + 2];
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const glm::vec2 centre(x + 0.5f, y + 0.5f);
                if (centre.x > low.x && centre.x < high.x && centre.y > low.y && centre.y < high.y)
                    ++into[y * kWidth + x];
            }
        }
    }
}

struct MaskCase {
    const char* what;
    std::function<void(DetailMask&)> mark;
    // Pixels that must be stretched softly, and pixels that must not.
    std::vector<glm::ivec2> detailed;
    std::vector<glm::ivec2> smooth;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// MaskCase.
void PrintTo(const MaskCase& mask, std::ostream* out) {
    *out << mask.what;
}

class DetailMaskTest : public ::testing::TestWithParam<MaskCase> {};

TEST_P(DetailMaskTest, EveryPixelIsStretchedOnceAndEdgesSoftly) {
    DetailMask mask;
    mask.Reset(kWidth, kHeight);
    GetParam().mark(mask);
    std::vector<glm::vec2> detailed;
    std::vector<glm::vec2> smooth;
    mask.Cover(detailed, smooth);
    Coverage coverage;
    Paint(detailed, coverage.detailed);
    Paint(smooth, coverage.smooth);
    // A sum of 0 is a gap and 2 an overlap, whether within one list or between the two.
    for (int i = 0; i < kWidth * kHeight; ++i)
        ASSERT_EQ(coverage.detailed[i] + coverage.smooth[i], 1) << "pixel " << i % kWidth << ", " << i / kWidth;
    for (const glm::ivec2 at : GetParam().detailed)
        EXPECT_EQ(coverage.detailed[at.y * kWidth + at.x], 1) << at.x << ", " << at.y;
    for (const glm::ivec2 at : GetParam().smooth)
        EXPECT_EQ(coverage.smooth[at.y * kWidth + at.x], 1) << at.x << ", " << at.y;
}

const float kNan = std::numeric_limits<float>::quiet_NaN();

const MaskCase kMaskCases[] = {
    {"nothing marked is smooth all over", [](DetailMask&) {}, {}, {{0, 0}, {44, 28}, {20, 14}}},
    {"a piece is soft with the texel a blend reaches beyond it",
     [](DetailMask& mask) {
         // The reach is one texel: pixel 19 touches the low side, and pixel 23 starts one texel
         // past 22.
         mask.Mark({20.0f, 10.0f}, {22.0f, 12.0f});
     },
     {{20, 10}, {21, 11}, {19, 9}, {23, 13}},
     {{0, 0}, {44, 28}, {5, 25}}},
    {"a plain fill is soft at its sides only",
     [](DetailMask& mask) {
         // The fill ends at 42 by 27, so 41, 26 is its last pixel.
         mask.MarkOutline({2.0f, 2.0f}, {42.0f, 27.0f});
     },
     {{2, 2}, {41, 26}, {2, 20}, {30, 2}},
     {{21, 14}}},
    {"a piece beyond the picture marks nothing",
     [](DetailMask& mask) {
         mask.Mark({-40.0f, -40.0f}, {-10.0f, -10.0f});
     },
     {},
     {{0, 0}, {44, 28}}},
    {"a piece reaching past the picture's edge marks up to it",
     [](DetailMask& mask) {
         mask.Mark({40.0f, 25.0f}, {90.0f, 90.0f});
     },
     {{44, 28}, {41, 26}},
     {{0, 0}}},
    {"a piece whose corners are not numbers marks everything",
     [](DetailMask& mask) {
         // Comparisons with NaN are false, so no bounds can be trusted and the whole picture must
         // become detailed.
         mask.Mark({kNan, 0.0f}, {1.0f, 1.0f});
     },
     {{0, 0}, {44, 28}, {20, 14}},
     {}},
};

INSTANTIATE_TEST_SUITE_P(Marks, DetailMaskTest, ::testing::ValuesIn(kMaskCases));

}  // namespace
}  // namespace voxtrench
