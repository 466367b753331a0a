/*
 * Checks the geometry that lays a square layer of cells onto a flat map so that it matches the
 * view. AxesFacing turns two on-screen cell steps into map directions, SlotOf uses these to place
 * a cell, and CellOf goes back. EveryLay collects the possible orientations, and the round-trip
 * test then runs through all of them for several field sizes.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "ui/LayerMap/LayerMapGeometry.hpp"

namespace voxtrench::LayerMap {
namespace {

// The screen steps of one cell along x and along z, with the map directions expected for them.
struct FacingCase {
    const char* name;
    glm::vec2 screenX;
    glm::vec2 screenZ;
    MapAxes axes;
};

class AxesFacingTest : public ::testing::TestWithParam<FacingCase> {};

TEST_P(AxesFacingTest, TheMapRunsTheWayTheScreenShowsTheCells) {
    // Each step snaps to the axis it leans towards most, and the vertical sign turns over because
    // rows run down. In "NearlyDiagonal", (0.7, -0.6) becomes one column right, and (-0.6, -0.72)
    // becomes one row down.
    const MapAxes axes = AxesFacing(GetParam().screenX, GetParam().screenZ);
    EXPECT_EQ(axes.x, GetParam().axes.x);
    EXPECT_EQ(axes.z, GetParam().axes.z);
}

// Screen steps are y up; map steps are (column, row) with rows running down.
INSTANTIATE_TEST_SUITE_P(Views, AxesFacingTest,
                         ::testing::Values(FacingCase{"XRightZDown", {1.0f, 0.0f}, {0.0f, -1.0f}, {{1, 0}, {0, 1}}},
                                           FacingCase{"QuarterTurned", {0.0f, -1.0f}, {-1.0f, 0.0f}, {{0, 1}, {-1, 0}}},
                                           FacingCase{"HalfTurned", {-1.0f, 0.0f}, {0.0f, 1.0f}, {{-1, 0}, {0, -1}}},
                                           FacingCase{"SeenFromBelow", {1.0f, 0.0f}, {0.0f, 1.0f}, {{1, 0}, {0, -1}}},
                                           // A tilted view: the steps are short, slanted and not at right angles.
                                           FacingCase{"Slanted", {0.3f, -0.1f}, {0.08f, 0.2f}, {{1, 0}, {0, -1}}},
                                           FacingCase{
                                               "NearlyDiagonal", {0.7f, -0.6f}, {-0.6f, -0.72f}, {{1, 0}, {0, 1}}}),
                         [](const auto& info) { return std::string(info.param.name); });

// All eight ways a square grid can lie.
std::set<std::pair<std::pair<int, int>, std::pair<int, int>>> EveryLay() {
    // Plain pairs are used because a set needs an ordering, which pairs of integers have.
    std::set<std::pair<std::pair<int, int>, std::pair<int, int>>> lays;
    const glm::vec2 directions[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    for (const glm::vec2 x : directions) {
        for (const glm::vec2 z : directions) {
            // Both cell axes cannot lie on one line. Of the 16 combinations this drops 8, four
            // equal and four opposite, and leaves 8.
            if (x == z || x == -z) continue;
            const MapAxes axes = AxesFacing(x, z);
            lays.insert({{axes.x.x, axes.x.y}, {axes.z.x, axes.z.y}});
        }
    }
    return lays;
}

TEST(LayerMapGeometryTest, EveryViewGetsItsOwnLay) {
    // Eight distinct results from eight views mean that no two views share an orientation.
    EXPECT_EQ(EveryLay().size(), 8u);
}

TEST(LayerMapGeometryTest, EachCellHasOneSlotInsideTheMapAndComesBackFromIt) {
    for (const auto& [x, z] : EveryLay()) {
        const MapAxes axes{{x.first, x.second}, {z.first, z.second}};
        for (int edge = 2; edge <= 5; ++edge) {
            std::set<std::pair<int, int>> taken;
            for (int cellX = 0; cellX < edge; ++cellX) {
                for (int cellZ = 0; cellZ < edge; ++cellZ) {
                    // A reversed axis has to count from the far side to stay inside: with x
                    // pointing left and an edge of 3, cell 0 belongs in column 2.
                    const glm::ivec2 slot = SlotOf(cellX, cellZ, edge, axes);
                    ASSERT_GE(slot.x, 0);
                    ASSERT_LT(slot.x, edge);
                    ASSERT_GE(slot.y, 0);
                    ASSERT_LT(slot.y, edge);
                    // The insert reports false if another cell already took the slot. Together
                    // with the range checks, this means the edge * edge cells fill the map
                    // completely.
                    EXPECT_TRUE(taken.insert({slot.x, slot.y}).second);
                    EXPECT_EQ(CellOf(slot, edge, axes), glm::ivec2(cellX, cellZ));
                    // One step along a cell axis is one step along its map direction.
                    EXPECT_EQ(SlotOf(cellX + 1, cellZ, edge, axes) - slot, axes.x);
                    // For the last cell the neighbour lies outside the field, so SlotOf must carry
                    // on evenly there and not clamp.
                    EXPECT_EQ(SlotOf(cellX, cellZ + 1, edge, axes) - slot, axes.z);
                }
            }
        }
    }
}

}  // namespace
}  // namespace voxtrench::LayerMap
