/*
 * Checks how a rectangle on the canvas becomes a box of whole pixels in a viewport that may be
 * stretched unevenly or moved.
 */
#include <gtest/gtest.h>

#include "backends/gles/UIDrawer.hpp"

namespace voxtrench {
namespace {

struct ScissorCase {
    const char* name;
    engine::Rect rect;
    Viewport viewport;
    Viewport expected;
};

constexpr glm::vec2 kCanvas{1080.0f, 1920.0f};

TEST(ScissorBoxTest, CoversTheRectangleWhereTheCanvasIsStretched) {
    // Edges round outwards. On the taller screen the near edge is 960 × 2337 / 1920 = 1168.125,
    // down to 1168, and the far edge is 1752.75, up to 1753, so the height is 585.
    const ScissorCase cases[] = {
        {"half resolution", {100, 200, 300, 400}, {0, 0, 540, 960}, {50, 100, 150, 200}},
        {"viewport off the origin", {100, 200, 300, 400}, {30, 40, 540, 960}, {80, 140, 150, 200}},
        // A phone taller than the canvas stretches its height more than its width.
        {"taller screen", {0, 960, 1080, 480}, {0, 0, 1080, 2337}, {0, 1168, 1080, 585}},
        {"wider screen", {540, 0, 540, 1920}, {0, 0, 1440, 1920}, {720, 0, 720, 1920}},
        {"partial pixels widen", {5, 5, 10, 10}, {0, 0, 108, 192}, {0, 0, 2, 2}},
    };
    for (const ScissorCase& c : cases) {
        const Viewport box = ScissorBox(c.rect, kCanvas, c.viewport);
        EXPECT_EQ(box.x, c.expected.x) << c.name;
        EXPECT_EQ(box.y, c.expected.y) << c.name;
        EXPECT_EQ(box.width, c.expected.width) << c.name;
        EXPECT_EQ(box.height, c.expected.height) << c.name;
    }
}

}  // namespace
}  // namespace voxtrench
