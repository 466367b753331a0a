/*
 * Checks that the picture keeps its 9 to 16 shape in windows of other shapes, centred, and that an
 * empty window still gives a viewport of one pixel.
 */
#include <gtest/gtest.h>

#include "backends/gles/GlesRenderer.hpp"

namespace voxtrench {
namespace {

struct FitCase {
    const char* name;
    int windowWidth;
    int windowHeight;
    Viewport expected;
};

class ViewportFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(ViewportFitTest, KeepsTheScreensShapeCentredInTheWindow) {
    const FitCase& c = GetParam();
    // A window of 1000 by 960 gives a width of 960 × 9 / 16 = 540, leaving (1000 - 540) / 2 = 230
    // on each side.
    const Viewport v = GlesRenderer::Fit({648, 1152, 1080, 1920, c.windowWidth, c.windowHeight});
    EXPECT_EQ(v.x, c.expected.x);
    EXPECT_EQ(v.y, c.expected.y);
    EXPECT_EQ(v.width, c.expected.width);
    EXPECT_EQ(v.height, c.expected.height);
}

INSTANTIATE_TEST_SUITE_P(Windows, ViewportFitTest,
                         ::testing::Values(FitCase{"Exact", 540, 960, {0, 0, 540, 960}},
                                           FitCase{"Wide", 1000, 960, {230, 0, 540, 960}},
                                           FitCase{"Tall", 540, 1200, {0, 120, 540, 960}},
                                           FitCase{"Empty", 0, 0, {0, 0, 1, 1}}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace voxtrench
