/*
 * Draws small SVG icons into RGBA pixels and checks single pixels for colour and coverage, then
 * checks that drawings outside the supported form are refused. The constructor parses the text and
 * throws on what it cannot draw; Pixels then paints it at the size asked for.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "backends/glfw/IconDrawing.hpp"

namespace voxtrench {
namespace {

// The polygons overlap, so the result shows their order: green must win over red from x = 6 on.
// The comment holds the word of a shape to show that comments are skipped.
constexpr std::string_view kSquare = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 8 8">
  <!-- a comment <polygon> is no shape -->
  <rect width="8" height="8" rx="2" fill="#102030"/>
  <polygon points="4,0 8,0 8,8 4,8" fill="#ff0000"/>
  <polygon points="6,0 8,0 8,8 6,8" fill="#00ff00"/>
</svg>
)";

// Pixels lie row by row with four bytes each, so (2, 8) at size 16 starts at (8 * 16 + 2) * 4 =
// 520.
std::array<int, 4> PixelAt(const std::vector<std::uint8_t>& rgba, int size, int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * size + x) * 4;
    return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

TEST(IconDrawingTest, PaintsTheTileThenEachPolygonInOrderWithSeeThroughCorners) {
    // At 16 pixels one drawing unit is two pixels wide: x = 2 falls on the bare tile, 8 on the red
    // part from unit 4, and 14 on the green part from unit 6.
    const auto rgba = IconDrawing(kSquare).Pixels(16);
    ASSERT_EQ(rgba.size(), 16u * 16u * 4u);
    EXPECT_EQ(PixelAt(rgba, 16, 2, 8), (std::array<int, 4>{0x10, 0x20, 0x30, 255}));
    EXPECT_EQ(PixelAt(rgba, 16, 8, 8), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(PixelAt(rgba, 16, 14, 8), (std::array<int, 4>{0, 255, 0, 255}));
    EXPECT_EQ(PixelAt(rgba, 16, 0, 0)[3], 0) << "outside the rounded corner";
    // The corner's radius is 4 pixels around (4, 4). Pixel (0, 0) lies wholly outside it, while
    // the arc passes through pixel (1, 1), whose alpha is therefore partial.
    const int edge = PixelAt(rgba, 16, 1, 1)[3];
    EXPECT_TRUE(edge > 0 && edge < 255) << "the corner's edge is partly covered: " << edge;
}

TEST(IconDrawingTest, TheGamesOwnIconShowsItsMarkedCellOnTheTile) {
    const auto rgba = IconDrawing(kIconSvg).Pixels(64);
    EXPECT_EQ(PixelAt(rgba, 64, 0, 0)[3], 0);
    EXPECT_EQ(PixelAt(rgba, 64, 32, 2), (std::array<int, 4>{0x10, 0x13, 0x1c, 255}));
    // The marked cell lies at the middle of the cube's top face.
    EXPECT_EQ(PixelAt(rgba, 64, 32, 22), (std::array<int, 4>{0xe6, 0x9f, 0x00, 255}));
}

TEST(IconDrawingTest, RefusesWhatItCannotDraw) {
    const std::string tile = R"(<rect width="8" height="8" rx="2" fill="#102030"/>)";
    const auto svg = [](const std::string& inside, const std::string& box = "0 0 8 8") {
        return "<svg viewBox=\"" + box + "\">" + inside + "</svg>";
    };
    // In order: no svg, no tile, a box that is not square, a tile narrower than the box, an
    // unsupported shape, too few points, a coordinate that is no number, a colour not in hex, no
    // colour, an unclosed comment.
    const std::string cases[] = {
        "no svg here",
        svg(""),
        svg(tile, "0 0 8 9"),
        svg(R"(<rect width="4" height="8" rx="2" fill="#102030"/>)"),
        svg(tile + R"(<circle cx="4" cy="4" r="2" fill="#ffffff"/>)"),
        svg(tile + R"(<polygon points="0,0 8,0" fill="#ffffff"/>)"),
        svg(tile + R"(<polygon points="0,0 8,0 8,x" fill="#ffffff"/>)"),
        svg(tile + R"(<polygon points="0,0 8,0 8,8" fill="red"/>)"),
        svg(tile + R"(<polygon points="0,0 8,0 8,8"/>)"),
        svg(tile + "<!-- unclosed"),
    };
    for (const std::string& text : cases) {
        // Braces matter here: with parentheses the statement would declare a variable named text
        // instead of building a drawing.
        EXPECT_THROW(IconDrawing{text}, std::invalid_argument) << text;
    }
}

}  // namespace
}  // namespace voxtrench
