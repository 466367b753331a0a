#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "backends/glfw/WindowIcon.hpp"

namespace voxtrench {
namespace {

std::array<int, 4> PixelAt(const std::vector<std::uint8_t>& rgba, int x, int y) {
    const auto at = static_cast<std::size_t>((y * WindowIcon::kSize + x) * 4);
    return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

// The icon the build drew from data/voxtrench.svg: the tile with see-through rounded corners, and
// the marked cell in the middle of the cube's top face.
TEST(WindowIconTest, TheGamesOwnIconShowsItsMarkedCellOnTheTile) {
    const auto rgba = WindowIcon::Pixels();
    ASSERT_EQ(rgba.size(), static_cast<std::size_t>(WindowIcon::kSize * WindowIcon::kSize * 4));
    EXPECT_EQ(PixelAt(rgba, 0, 0)[3], 0) << "outside the rounded corner";
    const int edge = PixelAt(rgba, 3, 3)[3];
    EXPECT_TRUE(edge > 0 && edge < 255) << "the corner's edge is partly covered: " << edge;
    EXPECT_EQ(PixelAt(rgba, 32, 2), (std::array<int, 4>{0x10, 0x13, 0x1c, 255}));
    EXPECT_EQ(PixelAt(rgba, 32, 22), (std::array<int, 4>{0xe6, 0x9f, 0x00, 255}));
}

}  // namespace
}  // namespace voxtrench
