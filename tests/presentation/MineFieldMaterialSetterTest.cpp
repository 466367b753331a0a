/*
 * Checks how the cells of the mine cubes look after a repaint. A test puts level, mines, scene,
 * cell states and cursor into the shared managers, calls Setter().Set(), and reads back which
 * parts show and with what material, text and colour. Changing the managers paints nothing by
 * itself, so Set must come after the changes. Start builds the index from cell coordinates to
 * nodes that Set relies on, and the last tests run it again on a damaged scene.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Log.hpp"
#include "engine/render/Renderers.hpp"
#include "presentation/MineFieldMaterialSetter.hpp"
#include "presentation/MineFieldPointIdentifier.hpp"
#include "presentation/StageFixture.hpp"

namespace voxtrench::testing {
namespace {

// The order ties these names to the flags in Shown: index 3 is the Bomb. Reordering them means
// reordering the Shown values in the cases below as well.
constexpr const char* kParts[] = {"Cube", "Sphere", "FigureText", "Bomb", "Flag"};

// Which of a cell's five objects show, in the order of kParts.
using Shown = std::array<bool, 5>;

// Holds the helpers that set up a board and read a cell's parts. Figure and Tint look at the
// NORMAL cube alone, while the others take the level.
class MineFieldMaterialSetterTest : public StageFixture {
protected:
    MineFieldMaterialSetter& Setter() const { return *mineFields->mineFieldMaterialSetter; }

    // A fresh NORMAL board with the given mines, in `gameScene`.
    void StartNormal(GameScene gameScene, const std::vector<glm::ivec3>& mines) {
        SetLevel(GameLevel::NORMAL);
        // A reference, so the assignment below replaces the manager's own map and not a copy.
        // Starting from a map filled with false means that the listed mines are the whole set. Its
        // edge is 3, so coordinates run from 0 to 2.
        auto& answer = MinesPositionManager::Instance()->answerMinesMap;
        answer = Array3<bool>(3, false);
        for (const glm::ivec3& mine : mines)
            answer(mine.x, mine.y, mine.z) = true;
        // Nothing is painted yet: the tests go on to set states and the cursor, and then call Set.
        CurrentSceneManager::Instance()->CurrentScene = gameScene;
    }

    // Reads the switch of each part itself, giving a whole cell as one value that can be compared
    // in a single check.
    Shown ShownParts(GameLevel level, int x, int y, int z) const {
        Shown shown{};
        for (std::size_t i = 0; i < shown.size(); ++i)
            shown[i] = Part(level, x, y, z, kParts[i]).ActiveSelf();
        return shown;
    }
    // Returns the pointer, so the tests compare which material is assigned and not what it looks
    // like. It can be read while the part is hidden.
    const engine::Material* BlockMaterial(GameLevel level, int x, int y, int z) const {
        return Part(level, x, y, z, "Cube").GetComponent<engine::MeshRenderer>()->material;
    }
    const engine::Material* BallMaterial(GameLevel level, int x, int y, int z) const {
        return Part(level, x, y, z, "Sphere").GetComponent<engine::MeshRenderer>()->material;
    }
    engine::TextMesh& Figure(int x, int y, int z) const {
        return *Part(GameLevel::NORMAL, x, y, z, "FigureText").GetComponent<engine::TextMesh>();
    }
    glm::vec4 Tint(int x, int y, int z, const char* part) const {
        return Part(GameLevel::NORMAL, x, y, z, part).GetComponent<engine::SpriteRenderer>()->color;
    }
};

// No Set is called here, so this is the look the stage has straight after start-up. The cubes of
// the other levels are painted too, although EASY is the current one.
TEST_F(MineFieldMaterialSetterTest, StartUpGivesEveryCubeTheTitleLookAndLeavesEasyCurrent) {
    EXPECT_EQ(CurrentLevelManager::Instance()->CurrentLevel, GameLevel::EASY);
    for (const GameLevel level : kLevels) {
        const int edge = config->FieldEdgeSum(level);
        // A cube of edge 3, for example, must have 27 cells, so a missing or surplus node is
        // noticed before the cells are looked at singly.
        EXPECT_EQ(Cube(level).LiveChildren().size(), static_cast<std::size_t>(edge * edge * edge));
        for (int x = 0; x < edge; ++x)
            for (int y = 0; y < edge; ++y)
                for (int z = 0; z < edge; ++z) {
                    EXPECT_EQ(ShownParts(level, x, y, z), (Shown{true, false, false, false, false}));
                    EXPECT_EQ(BlockMaterial(level, x, y, z), Setter().titleDemoMaterial);
                }
    }
}

TEST_F(MineFieldMaterialSetterTest, IndexPutsEveryCellWhereItsIdentifierSays) {
    for (const GameLevel level : kLevels) {
        const auto& cells = level == GameLevel::EASY     ? Setter().mineFieldPointObjects_Easy
                            : level == GameLevel::NORMAL ? Setter().mineFieldPointObjects_Normal
                            : level == GameLevel::HARD   ? Setter().mineFieldPointObjects_Hard
                                                         : Setter().mineFieldPointObjects_Expert;
        const int edge = config->FieldEdgeSum(level);
        // Stops before the loops would index past the end of a wrongly sized array.
        ASSERT_EQ(cells.GetLength(0), edge);
        for (int x = 0; x < edge; ++x)
            for (int y = 0; y < edge; ++y)
                for (int z = 0; z < edge; ++z) {
                    // The coordinates stored in the node must equal its place in the index.
                    // Sharing the stage's scene and having the level's cube as parent shows that
                    // it is the real cell and not one of another level.
                    const auto* id = cells(x, y, z)->GetComponent<MineFieldPointIdentifier>();
                    EXPECT_EQ(glm::ivec3(id->pointX, id->pointY, id->pointZ), glm::ivec3(x, y, z));
                    EXPECT_EQ(&cells(x, y, z)->GetScene(), scene);
                    EXPECT_EQ(cells(x, y, z)->Parent(), &Cube(level));
                }
    }
}

TEST_F(MineFieldMaterialSetterTest, PlayMarksTheCursorItsFaceNeighboursAndTheRestByLevel) {
    for (const GameLevel level : kLevels) {
        SCOPED_TRACE(static_cast<int>(level));
        SetLevel(level);
        CurrentSceneManager::Instance()->CurrentScene = GameScene::PLAYING_GAME;
        // The cursor is on the y = 0 side of the cube, so one of its face neighbours would lie
        // outside the board. Painting has to cope with that.
        PlaceCursor(1, 0, 1);
        Setter().Set();
        // The material for distant cells differs by level, while the selected and near ones are
        // shared by the levels.
        const auto* far = level == GameLevel::EASY     ? Setter().undiggedFarMaterial_Easy
                          : level == GameLevel::NORMAL ? Setter().undiggedFarMaterial_Normal
                          : level == GameLevel::HARD   ? Setter().undiggedFarMaterial_Hard
                                                       : Setter().undiggedFarMaterial_Expert;
        const int edge = config->FieldEdgeSum(level);
        for (int x = 0; x < edge; ++x)
            for (int y = 0; y < edge; ++y)
                for (int z = 0; z < edge; ++z) {
                    // Counts steps along the axes, so 1 means a shared face. The cursor's y is 0,
                    // so y is already the distance on that axis.
                    const int distance = std::abs(x - 1) + y + std::abs(z - 1);
                    const auto* expected = distance == 0   ? Setter().undiggedSelectedMaterial
                                           : distance == 1 ? Setter().undiggedNearMaterial
                                                           : far;
                    EXPECT_EQ(BlockMaterial(level, x, y, z), expected) << x << y << z;
                    // The ball gets the same material as its block, although a cell shows one or
                    // the other.
                    EXPECT_EQ(BallMaterial(level, x, y, z), expected) << x << y << z;
                }
        // A diagonal neighbour shares only an edge with the cursor cell.
        EXPECT_EQ(BlockMaterial(level, 0, 1, 1), far);
    }
}

// One row of the table: the scene, the state and whether the cell is mined go in, and the parts
// that must show come out.
struct LookCase {
    const char* name;
    GameScene scene;
    MineFieldCurrentState state;
    bool mine;
    Shown shown;
};

class CellLookTest : public MineFieldMaterialSetterTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(CellLookTest, ShowsTheObjectsOfItsSceneAndState) {
    const LookCase& c = GetParam();
    // When the cell itself is not to be mined, the mine goes to (0, 0, 0), which touches (1, 1, 1)
    // at a corner. Corner neighbours aren't counted, so in the dug cases the figure object is
    // active with nothing to show as text.
    StartNormal(c.scene, c.mine ? std::vector<glm::ivec3>{{1, 1, 1}} : std::vector<glm::ivec3>{{0, 0, 0}});
    State(1, 1, 1) = c.state;
    Setter().Set();
    EXPECT_EQ(ShownParts(GameLevel::NORMAL, 1, 1, 1), c.shown);
}

// Cube, Sphere, FigureText, Bomb, Flag.
INSTANTIATE_TEST_SUITE_P(
    TableA, CellLookTest,
    ::testing::Values(
        LookCase{
            "TitleDug", GameScene::TITLE, MineFieldCurrentState::DIGGED, false, {true, false, false, false, false}},
        LookCase{"TitleFlag", GameScene::TITLE, MineFieldCurrentState::FLAG, true, {true, false, false, false, false}},
        LookCase{"StartUndug",
                 GameScene::START_GAME,
                 MineFieldCurrentState::UNDIGGED,
                 false,
                 {true, false, false, false, false}},
        LookCase{
            "StartFlag", GameScene::START_GAME, MineFieldCurrentState::FLAG, false, {true, false, false, false, true}},
        LookCase{"PlayUndugMineStaysHidden",
                 GameScene::PLAYING_GAME,
                 MineFieldCurrentState::UNDIGGED,
                 true,
                 {true, false, false, false, false}},
        LookCase{"PlayDug",
                 GameScene::PLAYING_GAME,
                 MineFieldCurrentState::DIGGED,
                 false,
                 {false, true, true, false, false}},
        LookCase{"LostUndugMine",
                 GameScene::GAME_OVER,
                 MineFieldCurrentState::UNDIGGED,
                 true,
                 {true, false, false, true, false}},
        LookCase{"LostUndugSafe",
                 GameScene::GAME_OVER,
                 MineFieldCurrentState::UNDIGGED,
                 false,
                 {true, false, false, false, false}},
        LookCase{"LostFlaggedMineShowsItsFlag",
                 GameScene::GAME_OVER,
                 MineFieldCurrentState::FLAG,
                 true,
                 {true, false, false, false, true}},
        LookCase{"LostFlaggedSafeStaysAFlag",
                 GameScene::GAME_OVER,
                 MineFieldCurrentState::FLAG,
                 false,
                 {true, false, false, false, true}},
        LookCase{"ClearUndugMine",
                 GameScene::CLEAR_BEFORE_RANKING,
                 MineFieldCurrentState::UNDIGGED,
                 true,
                 {true, false, false, true, false}},
        LookCase{"ClearDug",
                 GameScene::CLEAR_BEFORE_RANKING,
                 MineFieldCurrentState::DIGGED,
                 false,
                 {false, true, true, false, false}}),
    [](const auto& info) { return info.param.name; });

TEST_F(MineFieldMaterialSetterTest, ShownFlagsBombsAndFiguresTakeTheOrientationOfRotationOrigin) {
    Named("RotationOrigin").localRotation = engine::QuatFromEuler({0.0f, 30.0f, 0.0f});
    // One cell is arranged for each kind of part: after a loss the mine at (0, 0, 0) shows its
    // bomb, the dug cell its figure and the flagged cell its flag.
    StartNormal(GameScene::GAME_OVER, {{0, 0, 0}});
    State(1, 1, 1) = MineFieldCurrentState::DIGGED;
    State(2, 2, 2) = MineFieldCurrentState::FLAG;
    Setter().Set();
    const glm::quat upright = Named("RotationOrigin").WorldRotation();
    // World rotations are compared because the parts sit below the cube in the tree, where a local
    // rotation would leave out whatever their parents add.
    for (engine::Node* shown : {&Part(GameLevel::NORMAL, 1, 1, 1, "FigureText"),
                                &Part(GameLevel::NORMAL, 0, 0, 0, "Bomb"), &Part(GameLevel::NORMAL, 2, 2, 2, "Flag")}) {
        EXPECT_LT(engine::AngleBetween(shown->WorldRotation(), upright), 0.01f) << shown->name;
    }
}

struct AlphaCase {
    const char* name;
    GameScene scene;
    glm::ivec3 cursor;
    // The alpha expected for the figure and the flag, and after a loss for the bomb's tint too.
    float alpha;
};

class FaintnessTest : public MineFieldMaterialSetterTest, public ::testing::WithParamInterface<AlphaCase> {};

// Cell (1, 1, 1) is dug with three mined neighbours; (1, 1, 2) is flagged; (0, 1, 1) is a mine.
// The cursor stands at the given distance from all three cells being checked.
TEST_P(FaintnessTest, FiguresFlagsAndBombsFadeWithDistanceFromTheCursor) {
    const AlphaCase& c = GetParam();
    // The colour's own alpha of 0.5 is not among the expected values, so a result of 0.5 would
    // show that the distance had been ignored. Red, green and blue must come through unchanged.
    GameColor::Instance()->AroundMines3Color = {0.8f, 0.4f, 0.1f, 0.5f};
    StartNormal(c.scene, {{0, 1, 1}, {2, 1, 1}, {1, 0, 1}});
    State(1, 1, 1) = MineFieldCurrentState::DIGGED;
    PlaceCursor(c.cursor.x, c.cursor.y, c.cursor.z);
    Setter().Set();
    // The three mines each share a face with (1, 1, 1), hence the figure 3.
    EXPECT_EQ(Figure(1, 1, 1).text, "3");
    EXPECT_EQ(Figure(1, 1, 1).color, glm::vec4(0.8f, 0.4f, 0.1f, c.alpha));

    // The same cell is flagged and painted again, so the flag is checked at the same distance from
    // the cursor as the figure was.
    State(1, 1, 1) = MineFieldCurrentState::FLAG;
    Setter().Set();
    EXPECT_EQ(Tint(1, 1, 1, "Flag"), glm::vec4(1.0f, 1.0f, 1.0f, c.alpha));
    // The tint is read although the bomb is hidden behind the flag. After a loss it follows the
    // distance; in the other scenes of the table it keeps its alpha of 1.
    EXPECT_EQ(Tint(1, 1, 1, "Bomb"), glm::vec4(1.0f, 1.0f, 1.0f, c.scene == GameScene::GAME_OVER ? c.alpha : 1.0f))
        << "the bomb tint is left alone during play";
}

// Steps from (1, 1, 1) decide the alpha: none gives 1, one gives 0.3 and more give 0.1. The cursor
// at (0, 0, 1) is two steps away and at (2, 2, 2) three. After a loss 0.3 is the floor, so the far
// case stays at 0.3.
INSTANTIATE_TEST_SUITE_P(TableB, FaintnessTest,
                         ::testing::Values(AlphaCase{"PlayUnderCursor", GameScene::PLAYING_GAME, {1, 1, 1}, 1.0f},
                                           AlphaCase{"PlayNear", GameScene::PLAYING_GAME, {1, 2, 1}, 0.3f},
                                           AlphaCase{"PlayFar", GameScene::PLAYING_GAME, {0, 0, 1}, 0.1f},
                                           AlphaCase{"StartFar", GameScene::START_GAME, {2, 2, 2}, 0.1f},
                                           AlphaCase{"LostUnderCursor", GameScene::GAME_OVER, {1, 1, 1}, 1.0f},
                                           AlphaCase{"LostNear", GameScene::GAME_OVER, {1, 1, 0}, 0.3f},
                                           AlphaCase{"LostFarIsAsClearAsNear", GameScene::GAME_OVER, {2, 2, 2}, 0.3f}),
                         [](const auto& info) { return info.param.name; });

TEST_F(MineFieldMaterialSetterTest, AfterALossEveryUnflaggedMineShowsABombAtLeastNearAlpha) {
    const std::vector<glm::ivec3> mines{{0, 0, 0}, {2, 2, 2}, {2, 0, 1}};
    StartNormal(GameScene::GAME_OVER, mines);
    // A flagged mine keeps its flag after the loss and shows no bomb, so this cell is the
    // exception among the three mines.
    State(2, 0, 1) = MineFieldCurrentState::FLAG;
    PlaceCursor(0, 0, 0);
    Setter().Set();
    EXPECT_TRUE(Part(GameLevel::NORMAL, 0, 0, 0, "Bomb").ActiveSelf());
    EXPECT_EQ(Tint(0, 0, 0, "Bomb").a, 1.0f);
    EXPECT_TRUE(Part(GameLevel::NORMAL, 2, 2, 2, "Bomb").ActiveSelf());
    // (2, 2, 2) is six steps from the cursor and would be far during play, yet it is painted with
    // the near alpha.
    EXPECT_FLOAT_EQ(Tint(2, 2, 2, "Bomb").a, config->AlphaValue_Near);
    EXPECT_FALSE(Part(GameLevel::NORMAL, 2, 0, 1, "Bomb").ActiveSelf());
    EXPECT_TRUE(Part(GameLevel::NORMAL, 2, 0, 1, "Flag").ActiveSelf());
    // The flag at (2, 0, 1) is three steps away and has the same floor as the bombs.
    EXPECT_FLOAT_EQ(Tint(2, 0, 1, "Flag").a, config->AlphaValue_Near);
}

TEST_F(MineFieldMaterialSetterTest, ADugCellWithNoMinedNeighbourShowsAnEmptyFigureInItsLastColour) {
    // The mine at (2, 2, 2) touches the dug cell at a corner and isn't counted, so the figure is 1
    // and not 2.
    StartNormal(GameScene::PLAYING_GAME, {{2, 2, 2}, {1, 1, 2}});
    State(1, 1, 1) = MineFieldCurrentState::DIGGED;
    PlaceCursor(1, 1, 1);
    GameColor::Instance()->AroundMines1Color = {0.0f, 0.5f, 0.7f, 1.0f};
    Setter().Set();
    ASSERT_EQ(Figure(1, 1, 1).text, "1");

    // Taking away the one face neighbour brings the count to 0 while the corner mine stays. The
    // second repaint must then empty the text but leave the colour that the first one set.
    MinesPositionManager::Instance()->answerMinesMap(1, 1, 2) = false;
    Setter().Set();
    EXPECT_TRUE(Part(GameLevel::NORMAL, 1, 1, 1, "Sphere").ActiveSelf());
    EXPECT_EQ(Figure(1, 1, 1).text, "");
    EXPECT_EQ(Figure(1, 1, 1).color, glm::vec4(0.0f, 0.5f, 0.7f, 1.0f));
}

// Everything a repaint can change, for one cube.
struct CubeLook {
    std::vector<bool> shown;
    std::vector<const engine::Material*> materials;
    std::vector<glm::vec4> colours;
    std::vector<std::string> texts;
    // Compares the four lists element by element. Two looks can be equal only if the same parts
    // were visited in the same order, which holds as long as the cube's nodes stay the same.
    bool operator==(const CubeLook&) const = default;
};

TEST_F(MineFieldMaterialSetterTest, ShowingTheRankingKeepsTheCellsExactlyAsTheClearLeftThem) {
    // Walks the parts of each cell in the cube and records whatever components they have. A part
    // without a given component adds nothing to that list.
    auto look = [&] {
        CubeLook result;
        for (engine::Node* cell : Cube(GameLevel::NORMAL).LiveChildren()) {
            for (engine::Node* part : cell->LiveChildren()) {
                result.shown.push_back(part->ActiveSelf());
                if (auto* mesh = part->GetComponent<engine::MeshRenderer>()) result.materials.push_back(mesh->material);
                if (auto* sprite = part->GetComponent<engine::SpriteRenderer>())
                    result.colours.push_back(sprite->color);
                if (auto* text = part->GetComponent<engine::TextMesh>()) {
                    result.colours.push_back(text->color);
                    result.texts.push_back(text->text);
                }
            }
        }
        return result;
    };
    // The board has a dug cell, a flag and two mines, so the recorded look includes figures, flags
    // and bombs as well as plain blocks.
    StartNormal(GameScene::CLEAR_BEFORE_RANKING, {{0, 0, 0}, {2, 2, 2}});
    State(1, 1, 1) = MineFieldCurrentState::DIGGED;
    State(0, 1, 1) = MineFieldCurrentState::FLAG;
    PlaceCursor(1, 1, 1);
    Setter().Set();
    const CubeLook before = look();

    CurrentSceneManager::Instance()->CurrentScene = GameScene::CLEAR_SHOW_RANKING;
    // Cursor and state are both changed so that a repaint would be visible: the dug cell would
    // turn back into a block, and materials and alphas would follow the cursor to (2, 2, 2). An
    // equal look therefore means that Set left the cells alone.
    PlaceCursor(2, 2, 2);
    State(1, 1, 1) = MineFieldCurrentState::UNDIGGED;
    Setter().Set();
    EXPECT_EQ(look(), before);
}

TEST_F(MineFieldMaterialSetterTest, ARepaintTouchesOnlyTheCurrentLevelsCube) {
    StartNormal(GameScene::PLAYING_GAME, {});
    Setter().Set();
    for (const GameLevel other : {GameLevel::EASY, GameLevel::HARD, GameLevel::EXPERT}) {
        // The title material from start-up is the sign that a cube hasn't been repainted since.
        EXPECT_EQ(BlockMaterial(other, 0, 0, 0), Setter().titleDemoMaterial);
    }
    EXPECT_NE(BlockMaterial(GameLevel::NORMAL, 0, 0, 0), Setter().titleDemoMaterial);
}

TEST_F(MineFieldMaterialSetterTest, ABoardSmallerThanTheCubeIsReportedAndPaintsNothing) {
    StartNormal(GameScene::PLAYING_GAME, {});
    // Replaces the states with a 2×2×2 map after StartNormal, while the NORMAL cube has cells up
    // to index 2. Reading the state of such a cell would go past the map.
    CurrentMineFieldManager::Instance()->mineFieldCurrentStatesMap = Array3<MineFieldCurrentState>(2);
    engine::LogCapture log;
    Setter().Set();
    EXPECT_TRUE(Mentions(log, engine::LogLevel::Error, "smaller than the cube"));
    // (0, 0, 0) does lie inside the small map, so its unchanged material shows that the size is
    // judged before painting and not cell by cell.
    EXPECT_EQ(BlockMaterial(GameLevel::NORMAL, 0, 0, 0), Setter().titleDemoMaterial);
}

TEST_F(MineFieldMaterialSetterTest, ACellWithAMissingPartIsReportedAndTheOthersArePainted) {
    scene->Destroy(Part(GameLevel::NORMAL, 0, 0, 0, "Flag"));
    runtime.Frame(0.0f);
    engine::LogCapture log;
    // Start is run again by hand, so that it meets the cell without its Flag. The error is
    // expected from this call and names the cell's node.
    Setter().Start();
    EXPECT_TRUE(Mentions(log, engine::LogLevel::Error, "point0_0_0"));
    StartNormal(GameScene::PLAYING_GAME, {});
    Setter().Set();
    // The damaged cell is passed over whole: even its block, which is still there, keeps the title
    // material.
    EXPECT_EQ(BlockMaterial(GameLevel::NORMAL, 0, 0, 0), Setter().titleDemoMaterial);
    // Expecting the far material relies on the cursor's starting place being more than one step
    // from (2, 2, 2).
    EXPECT_EQ(BlockMaterial(GameLevel::NORMAL, 2, 2, 2), Setter().undiggedFarMaterial_Normal);
}

TEST_F(MineFieldMaterialSetterTest, ATaggedNodeWithNoPlaceInItsCubeIsReportedAndLeftOut) {
    engine::Node& outside = scene->CreateNode("Outside");
    outside.tag = "Point_Hard";
    auto& id = outside.AddComponent<MineFieldPointIdentifier>();
    // This node carries an identifier but lies outside the HARD cube, whereas the next one has the
    // tag and no identifier at all. Both are ways for a tagged node to have no valid place.
    id.pointX = 4;
    engine::Node& unnamed = scene->CreateNode("Unplaced");
    unnamed.tag = "Point_Hard";
    engine::LogCapture log;
    Setter().Start();
    EXPECT_TRUE(Mentions(log, engine::LogLevel::Error, "Outside"));
    EXPECT_TRUE(Mentions(log, engine::LogLevel::Error, "Unplaced"));
    // The real cells must still hold their entries at both ends of the index, so neither stray
    // node has displaced one, for instance by being taken for (0, 0, 0).
    EXPECT_EQ(Setter().mineFieldPointObjects_Hard(0, 0, 0), &Cell(GameLevel::HARD, 0, 0, 0));
    EXPECT_EQ(Setter().mineFieldPointObjects_Hard(3, 3, 3), &Cell(GameLevel::HARD, 3, 3, 3));
}

}  // namespace
}  // namespace voxtrench::testing
