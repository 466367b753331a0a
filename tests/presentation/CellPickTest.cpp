/*
 * Checks which cell of the cube a ray picks. Entry gives the distance at which a ray meets one
 * solid, FrontMostCell uses a list of solids to name the nearest one hit, and RayThrough turns a
 * point of the picture into a ray. The solids are placed by hand, so the expected distances follow
 * from plain geometry.
 */
#include <gtest/gtest.h>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <optional>
#include <vector>

#include "presentation/CellPick.hpp"

namespace voxtrench {
namespace {

// The matrix scales first, then turns about the y axis, then moves, so the size applies along the
// solid's own axes and the centre stays where it was given. Size is the full width: a box or ball
// of 20 reaches 10 from its centre.
CellSolid Solid(Cell cell, glm::vec3 centre, float size, CellSolid::Shape shape = CellSolid::Shape::Box,
                float turnDegrees = 0.0f) {
    glm::mat4 world = glm::translate(glm::mat4(1.0f), centre);
    world = glm::rotate(world, glm::radians(turnDegrees), glm::vec3(0.0f, 1.0f, 0.0f));
    return {cell, glm::scale(world, glm::vec3(size)), shape};
}

// The direction is brought to length 1, so that an entry distance is in world units whatever
// vector a case is written with.
PickRay Along(glm::vec3 origin, glm::vec3 direction) {
    return {origin, glm::normalize(direction)};
}

struct EntryCase {
    const char* name;
    PickRay ray;
    CellSolid solid;
    // Distance from the ray's origin to the surface, or nullopt when the ray misses.
    std::optional<float> entry;
};

class CellPickEntryTest : public ::testing::TestWithParam<EntryCase> {};

TEST_P(CellPickEntryTest, TheRayEntersTheSolidWhereItsSurfaceIs) {
    const std::optional<float> entry = Entry(GetParam().ray, GetParam().solid);
    // Hit or miss must agree first; otherwise the lines below could read an expected distance that
    // isn't there.
    ASSERT_EQ(entry.has_value(), GetParam().entry.has_value());
    if (entry) {
        EXPECT_NEAR(*entry, *GetParam().entry, 1e-3f);
    }
}

const glm::vec3 kForward{0.0f, 0.0f, 1.0f};

INSTANTIATE_TEST_SUITE_P(
    Solids, CellPickEntryTest,
    ::testing::Values(
        // A box 20 wide at z = 100 is met on its near face, 10 before its centre.
        EntryCase{"BoxFace", Along({0, 0, 0}, kForward), Solid({}, {0, 0, 100}, 20), 90.0f},
        EntryCase{"BoxNearItsEdge", Along({9.9f, -9.9f, 0}, kForward), Solid({}, {0, 0, 100}, 20), 90.0f},
        EntryCase{"BoxJustMissed", Along({10.1f, 0, 0}, kForward), Solid({}, {0, 0, 100}, 20), std::nullopt},
        // Turned by 45°, its corner points at the eye, 10·√2 before its centre.
        EntryCase{"TurnedBoxCorner", Along({0, 0, 0}, kForward), Solid({}, {0, 0, 100}, 20, CellSolid::Shape::Box, 45),
                  100.0f - 14.142f},
        EntryCase{"TurnedBoxWiderOnScreen", Along({13.0f, 0, 0}, kForward),
                  Solid({}, {0, 0, 100}, 20, CellSolid::Shape::Box, 45), 98.858f},
        EntryCase{"BoxBehind", Along({0, 0, 0}, kForward), Solid({}, {0, 0, -100}, 20), std::nullopt},
        EntryCase{"BallCentre", Along({0, 0, 0}, kForward), Solid({}, {0, 0, 100}, 20, CellSolid::Shape::Ball), 90.0f},
        // A ray past the ball's outline but inside its box misses the ball.
        EntryCase{"BallCornerMissed", Along({8.0f, 8.0f, 0}, kForward),
                  Solid({}, {0, 0, 100}, 20, CellSolid::Shape::Ball), std::nullopt},
        EntryCase{"Slanted", Along({0, 0, 0}, {1, 0, 1}), Solid({}, {100, 0, 100}, 20), 127.279f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CellPickTest, TheFrontMostCellWinsWhateverTheOrder) {
    // The list is deliberately out of depth order. Seen from z = 0 the cell at 100 is nearest, and
    // seen from z = 400 looking back it is the one at 300, so neither list order nor cell index
    // can decide.
    const std::vector<CellSolid> row{Solid({0, 0, 2}, {0, 0, 300}, 20), Solid({0, 0, 0}, {0, 0, 100}, 20),
                                     Solid({0, 0, 1}, {0, 0, 200}, 20)};
    EXPECT_EQ(FrontMostCell(Along({0, 0, 0}, kForward), row), (Cell{0, 0, 0}));
    EXPECT_EQ(FrontMostCell(Along({0, 0, 400}, -kForward), row), (Cell{0, 0, 2}));
    EXPECT_EQ(FrontMostCell(Along({50, 0, 0}, kForward), row), std::nullopt);
    EXPECT_EQ(FrontMostCell(Along({0, 0, 0}, kForward), {}), std::nullopt);
}

TEST(CellPickTest, ARayThroughTheGapBetweenBallsReachesTheBlockBehind) {
    const std::vector<CellSolid> cells{Solid({0, 0, 0}, {0, 0, 100}, 20, CellSolid::Shape::Ball),
                                       Solid({0, 0, 1}, {0, 0, 200}, 20)};
    // This ray passes the ball at 11.3 from its axis but stays within the 10 to each side of the
    // box behind. Testing the ball as a box would wrongly pick the first cell.
    EXPECT_EQ(FrontMostCell(Along({8.0f, 8.0f, 0}, kForward), cells), (Cell{0, 0, 1}));
    EXPECT_EQ(FrontMostCell(Along({0, 0, 0}, kForward), cells), (Cell{0, 0, 0}));
}

TEST(CellPickTest, TheRayThroughAPointOfThePictureMeetsWhatIsDrawnThere) {
    const glm::vec3 eye{0.0f, 300.0f, -1000.0f};
    const glm::mat4 view = glm::lookAtLH(eye, glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::mat4 viewProjection = glm::perspectiveLH_NO(glm::radians(60.0f), 9.0f / 16.0f, 1.0f, 20000.0f) * view;
    for (const glm::vec3 target : {glm::vec3(0.0f), glm::vec3(120.0f, -80.0f, 40.0f), glm::vec3(-200, 150, 0)}) {
        const glm::vec4 clip = viewProjection * glm::vec4(target, 1.0f);
        // Dividing by w gives the picture point in normalised device coordinates, from -1 to 1
        // across the view, which is what RayThrough is given.
        const PickRay ray = RayThrough(viewProjection, glm::vec2(clip) / clip.w);
        // The ray starts at the near plane in front of the eye and passes through the target.
        EXPECT_NEAR(glm::distance(ray.origin, eye), 1.0f, 0.2f);
        const glm::vec3 toTarget = glm::normalize(target - ray.origin);
        // A dot product of 0.99999 allows the ray to be about a quarter of a degree off the
        // target.
        EXPECT_GT(glm::dot(toTarget, ray.direction), 0.99999f);
    }
}

}  // namespace
}  // namespace voxtrench
