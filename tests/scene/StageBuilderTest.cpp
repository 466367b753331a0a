/*
 * Inspects the stage that the fixture has built, without playing on it. The parameterized test
 * runs once for each listed level and checks the number of cells, their parent and the parts in
 * each; the others check the nodes found by name and the pixels or vertex colours of the pictures.
 * Nodes are reached by tag or name, so those strings have to agree with the builder's.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Renderers.hpp"
#include "presentation/MineFieldPointIdentifier.hpp"
#include "presentation/StageFixture.hpp"

namespace voxtrench::testing {
namespace {

// The edge is the number of cells along one side, so the tag must be found on its cube: 2 gives 8
// cells, 5 gives 125.
struct CubeCase {
    GameLevel level;
    const char* tag;
    int edge;
};

class StageBuilderTest : public StageFixture, public ::testing::WithParamInterface<CubeCase> {};

TEST_P(StageBuilderTest, EachCubeHoldsItsTaggedCellsWithTheFiveNamedParts) {
    const CubeCase& c = GetParam();
    const auto cells = scene->FindWithTag(c.tag);
    // Stops the test on a wrong count; with no cells found, the loop below would check nothing and
    // pass.
    ASSERT_EQ(cells.size(), static_cast<std::size_t>(c.edge * c.edge * c.edge));
    for (const engine::Node* cell : cells) {
        // Compared by address, so a cell with the right tag under another level's cube fails.
        EXPECT_EQ(cell->Parent(), &Cube(c.level));
        ASSERT_NE(cell->GetComponent<MineFieldPointIdentifier>(), nullptr);
        // Having the renderer is not enough: its mesh or sprite must be set as well, or the part
        // would draw nothing.
        EXPECT_NE(cell->Find("Cube")->GetComponent<engine::MeshRenderer>()->mesh, nullptr);
        EXPECT_NE(cell->Find("Sphere")->GetComponent<engine::MeshRenderer>()->mesh, nullptr);
        EXPECT_NE(cell->Find("FigureText")->GetComponent<engine::TextMesh>(), nullptr);
        EXPECT_NE(cell->Find("Bomb")->GetComponent<engine::SpriteRenderer>()->sprite, nullptr);
        EXPECT_NE(cell->Find("Flag")->GetComponent<engine::SpriteRenderer>()->sprite, nullptr);
    }
    EXPECT_EQ(Cube(c.level).Parent(), &Named("AllMineFields"));
    EXPECT_EQ(Cube(c.level).localRotation, DefaultRotation());
}

INSTANTIATE_TEST_SUITE_P(Levels, StageBuilderTest,
                         ::testing::Values(CubeCase{GameLevel::EASY, "Point_Easy", 2},
                                           CubeCase{GameLevel::NORMAL, "Point_Normal", 3},
                                           CubeCase{GameLevel::HARD, "Point_Hard", 4},
                                           CubeCase{GameLevel::EXPERT, "Point_Expert", 5}),
                         [](const auto& info) { return std::string(info.param.tag); });

TEST_F(StageFixture, TheStageLeavesItsFacadesAndTheNodesOthersLookFor) {
    EXPECT_NE(mineFields, nullptr);
    EXPECT_NE(backgrounds, nullptr);
    EXPECT_NE(shutter, nullptr);
    // These nodes are looked up by string, so a changed name would go unnoticed by the compiler.
    for (const char* name :
         {"Main Camera", "Spot Light", "RotationOrigin", "AllBackgroundImages", "Shutter", "GameUI_Easy"}) {
        EXPECT_NE(scene->Find(name), nullptr) << name;
    }
    EXPECT_NE(Named("Main Camera").GetComponent<engine::Camera>(), nullptr);
    EXPECT_NE(Named("Spot Light").GetComponent<engine::SpotLight>(), nullptr);
}

// Every picture is drawn: a sprite's pixels are all there and not all of them are clear.
TEST_F(StageFixture, EveryPictureOfTheStageIsPainted) {
    std::vector<const engine::Sprite*> sprites{
        Part(GameLevel::EASY, 0, 0, 0, "Flag").GetComponent<engine::SpriteRenderer>()->sprite,
        Part(GameLevel::EASY, 0, 0, 0, "Bomb").GetComponent<engine::SpriteRenderer>()->sprite};
    sprites.push_back(Named("Shutter").GetComponent<engine::MeshRenderer>()->material->texture);
    // The backgrounds are painted across their corners: a gradient from top to bottom.
    for (const char* name :
         {"BackgroundImage_Easy", "BackgroundImage_Normal", "BackgroundImage_Hard", "BackgroundImage_Expert"}) {
        const engine::Mesh& plane = *Named(name).GetComponent<engine::MeshRenderer>()->mesh;
        // Vertex colours go with positions by index, so there must be one for each vertex.
        ASSERT_EQ(plane.colors.size(), plane.positions.size()) << name;
        // Different colours at the first and last vertex rule out a plane of one flat colour.
        EXPECT_NE(plane.colors.front(), plane.colors.back()) << name;
    }
    for (const engine::Sprite* sprite : sprites) {
        ASSERT_NE(sprite, nullptr);
        // Four bytes to a pixel: a picture of 2 by 3 pixels needs 24.
        ASSERT_EQ(sprite->rgba.size(), static_cast<std::size_t>(sprite->width * sprite->height * 4)) << sprite->name;
        bool anyOpaque = false;
        // Alpha is the last byte of each pixel, at 3, 7, 11 and so on. One pixel that is not fully
        // clear is enough.
        for (std::size_t i = 3; i < sprite->rgba.size(); i += 4)
            anyOpaque = anyOpaque || sprite->rgba[i] > 0;
        EXPECT_TRUE(anyOpaque) << sprite->name;
    }
}

}  // namespace
}  // namespace voxtrench::testing
