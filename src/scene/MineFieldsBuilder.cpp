#include <array>
#include <string>

#include "core/GameConfig.hpp"
#include "engine/Math.hpp"
#include "engine/render/Renderers.hpp"
#include "engine/render/Shapes.hpp"
#include "presentation/CellParts.hpp"
#include "presentation/MineField90Rotator.hpp"
#include "presentation/MineFieldMaterialSetter.hpp"
#include "presentation/MineFieldPointIdentifier.hpp"
#include "presentation/MineFieldsAutomaticallyRotator.hpp"
#include "presentation/MineFieldsFacade.hpp"
#include "presentation/MineFieldsInitializer.hpp"
#include "presentation/MineFieldsMover.hpp"
#include "presentation/MineFieldsResetter.hpp"
#include "presentation/RotationFixer.hpp"
#include "scene/AxisColors.hpp"
#include "scene/StageParts.hpp"
#include "scene/StageSprites.hpp"

namespace voxtrench {
namespace {

// Every cube spans about this many units, whatever its number of cells.
constexpr float kCubeSpan = 380.0f;
constexpr float kBlockShare = 0.8f;
constexpr float kBlastShare = 0.9f;
// The cross stands wider than the flag it strikes out, so that the flag shows between its arms.
constexpr float kCrossShare = 0.95f;
constexpr float kBallShare = 0.55f;
constexpr float kIconShare = 0.7f;
constexpr float kFigureShare = 0.6f;
// The rim of a figure: whatever its colour, it stands out on the light ball and the block around it.
constexpr glm::vec4 kFigureRim{0.04f, 0.04f, 0.07f, 1.0f};

struct CellLook {
    const engine::Mesh* block;
    const engine::Mesh* ball;
    const engine::Sprite* flag;
    const engine::Sprite* bomb;
    const engine::Sprite* cross;
    const engine::Material* blast;
};

struct Cubes {
    std::array<engine::Node*, 4> byLevel;
    engine::Node* all;
    engine::Node* gameUIEasy;
};

engine::Material& AddMaterial(engine::AssetStore& assets, const char* name, glm::vec3 color, float alpha) {
    engine::Material material;
    material.name = name;
    material.color = color;
    material.alpha = alpha;
    return assets.Add(std::move(material));
}

// The seven looks of blocks and balls. Blocks are see-through so that inner cells show, the
// more so the further a cell lies from the cursor.
void AddCellMaterials(engine::AssetStore& assets, MineFieldMaterialSetter& setter) {
    auto& selected = AddMaterial(assets, "UndiggedSelected", {1.0f, 0.95f, 0.55f}, 0.95f);
    selected.emission = glm::vec3(0.25f, 0.22f, 0.1f);
    setter.undiggedSelectedMaterial = &selected;
    setter.undiggedNearMaterial = &AddMaterial(assets, "UndiggedNear", {0.8f, 0.9f, 1.0f}, 0.7f);
    setter.undiggedFarMaterial_Easy = &AddMaterial(assets, "UndiggedFar_Easy", {0.75f, 0.95f, 0.8f}, 0.35f);
    setter.undiggedFarMaterial_Normal = &AddMaterial(assets, "UndiggedFar_Normal", {0.75f, 0.9f, 0.95f}, 0.35f);
    setter.undiggedFarMaterial_Hard = &AddMaterial(assets, "UndiggedFar_Hard", {0.88f, 0.8f, 0.95f}, 0.35f);
    setter.undiggedFarMaterial_Expert = &AddMaterial(assets, "UndiggedFar_Expert", {0.95f, 0.8f, 0.78f}, 0.3f);
    setter.titleDemoMaterial = &AddMaterial(assets, "TitleDemo", {0.9f, 0.92f, 0.96f}, 0.6f);
}

engine::Node& AddPart(engine::Scene& scene, const char* name, engine::Node& cell, float scale, bool shown) {
    engine::Node& part = scene.CreateNode(name, &cell);
    part.localScale = glm::vec3(scale);
    part.SetActive(shown);
    return part;
}

// Flags, bombs and figures face the camera whatever the cube does.
engine::Node& AddIcon(engine::Scene& scene, const char* name, engine::Node& cell) {
    engine::Node& icon = AddPart(scene, name, cell, 1.0f, false);
    icon.AddComponent<RotationFixer>();
    return icon;
}

void AddCellParts(engine::Scene& scene, engine::Node& cell, float spacing, const CellLook& look) {
    auto& block = AddPart(scene, kCellCubeName, cell, kBlockShare * spacing, true).AddComponent<engine::MeshRenderer>();
    block.mesh = look.block;
    auto& ball =
        AddPart(scene, kCellSphereName, cell, kBallShare * spacing, false).AddComponent<engine::MeshRenderer>();
    ball.mesh = look.ball;
    auto& figure = AddIcon(scene, "FigureText", cell).AddComponent<engine::TextMesh>();
    figure.size = kFigureShare * spacing;
    figure.outline = kFigureRim;
    for (const auto& [name, sprite] : {std::pair{"Bomb", look.bomb}, std::pair{"Flag", look.flag}}) {
        auto& renderer = AddIcon(scene, name, cell).AddComponent<engine::SpriteRenderer>();
        renderer.sprite = sprite;
        renderer.size = kIconShare * spacing / static_cast<float>(sprite->width);
    }
    // The ending's marks come last, so that they are drawn over the block, the bomb and the flag.
    auto& blast = AddPart(scene, "Blast", cell, kBlastShare * spacing, false).AddComponent<engine::MeshRenderer>();
    blast.mesh = look.block;
    blast.material = look.blast;
    auto& cross = AddIcon(scene, "Cross", cell).AddComponent<engine::SpriteRenderer>();
    cross.sprite = look.cross;
    cross.size = kCrossShare * spacing / static_cast<float>(look.cross->width);
}

// Cell indices run along +x, +y (up) and -z (towards the camera) of the cube, centred on it. With
// the turning axis pointing from y = 2 to y = 1, a clockwise quarter turn brings the cell axis -z
// to where +x was, as the cursor buttons expect after it.
engine::Node& BuildCell(engine::Scene& scene, engine::Node& cube, GameLevel level, int edge, glm::ivec3 point,
                        const CellLook& look) {
    const float spacing = kCubeSpan / static_cast<float>(edge);
    const glm::vec3 centred = (glm::vec3(point) - glm::vec3(static_cast<float>(edge - 1) * 0.5f)) * spacing;
    const std::string name =
        "point" + std::to_string(point.x) + "_" + std::to_string(point.y) + "_" + std::to_string(point.z);
    engine::Node& cell = scene.CreateNode(name, &cube);
    cell.tag = PointTag(level);
    cell.localPosition = {centred.x, centred.y, -centred.z};
    auto& id = cell.AddComponent<MineFieldPointIdentifier>();
    id.pointX = point.x;
    id.pointY = point.y;
    id.pointZ = point.z;
    AddCellParts(scene, cell, spacing, look);
    return cell;
}

// Three bars along the edges that meet at cell 0, 0, 0, just outside them, pointing the cells' +x,
// +y and +z, each with its letter, in the colours of the cursor buttons of its axis. The corner
// cell carries them, so that the cube holds only cells.
void BuildAxisMark(engine::Scene& scene, engine::AssetStore& assets, engine::Node& corner, int edge,
                   const engine::Mesh& bar) {
    constexpr float kClearance = 20.0f;
    const float out = kCubeSpan / static_cast<float>(edge) * 0.5f + kClearance;
    engine::Node& mark = scene.CreateNode("AxisMark", &corner);
    mark.localPosition = {-out, -out, out};
    struct Axis {
        const char* name;
        glm::vec3 direction;
        glm::vec3 color;
    };
    constexpr float kLength = 0.45f * kCubeSpan;
    constexpr float kThickness = 9.0f;
    for (const Axis& axis : {Axis{"X", {1, 0, 0}, AxisColors::kX}, Axis{"Y", {0, 1, 0}, AxisColors::kY},
                             Axis{"Z", {0, 0, -1}, AxisColors::kZ}}) {
        engine::Node& line = scene.CreateNode(std::string("Axis") + axis.name, &mark);
        line.localPosition = axis.direction * (kLength * 0.5f);
        line.localScale = glm::max(glm::abs(axis.direction) * kLength, glm::vec3(kThickness));
        auto& renderer = line.AddComponent<engine::MeshRenderer>();
        renderer.mesh = &bar;
        engine::Material material;
        material.name = std::string("Axis") + axis.name;
        material.color = axis.color;
        material.emission = glm::vec3(0.4f);
        renderer.material = &assets.Add(std::move(material));
        engine::Node& letter = scene.CreateNode(axis.name, &mark);
        letter.localPosition = axis.direction * (kLength + 30.0f);
        letter.AddComponent<RotationFixer>();
        auto& text = letter.AddComponent<engine::TextMesh>();
        text.text = axis.name;
        text.size = 56.0f;
        text.color = glm::vec4(axis.color, 1.0f);
        text.outline = kFigureRim;
    }
}

Cubes BuildCubes(engine::Scene& scene, engine::AssetStore& assets, const CellLook& look) {
    static constexpr std::array<const char*, 4> kNames{"MinesField_Easy", "MinesField_Normal", "MinesField_Hard",
                                                       "MinesField_Expert"};
    const GameConfig& config = *GameConfig::Instance();
    Cubes cubes{};
    cubes.all = &scene.CreateNode("AllMineFields");
    for (const GameLevel level : kLevels) {
        const auto index = static_cast<std::size_t>(level);
        engine::Node& cube = scene.CreateNode(kNames[index], cubes.all);
        cube.localRotation = engine::QuatFromEuler(config.MinefieldDefaultRotation);
        const int edge = config.FieldEdgeSum(level);
        for (int x = 0; x < edge; ++x) {
            for (int y = 0; y < edge; ++y) {
                for (int z = 0; z < edge; ++z)
                    BuildCell(scene, cube, level, edge, {x, y, z}, look);
            }
        }
        BuildAxisMark(scene, assets, *cube.Find("point0_0_0"), edge, *look.block);
        cubes.byLevel[index] = &cube;
    }
    cubes.gameUIEasy = &scene.CreateNode("GameUI_Easy", cubes.all);
    return cubes;
}

template <class Worker>
void PointAtCubes(Worker& worker, const Cubes& cubes) {
    worker.minesField_Easy = cubes.byLevel[0];
    worker.minesField_Normal = cubes.byLevel[1];
    worker.minesField_Hard = cubes.byLevel[2];
    worker.minesField_Expert = cubes.byLevel[3];
}

// Two cells of the NORMAL cube that differ only in y give every cube's turning axis: all cubes
// share one orientation and only ever turn about their Y axes.
template <class Worker>
void PointAtAxis(Worker& worker, const Cubes& cubes) {
    worker.point1_1_1 = cubes.byLevel[1]->Find("point1_1_1");
    worker.point1_2_1 = cubes.byLevel[1]->Find("point1_2_1");
}

MineFieldsFacade& BuildWorkers(SceneContext& context, engine::AssetStore& assets, const Cubes& cubes,
                               engine::Node& rotationOrigin) {
    engine::Node& node = context.scene.CreateNode("MineFieldsManager");
    auto& mover = node.AddComponent<MineFieldsMover>();
    mover.allMineFields = cubes.all;
    auto& spinner = node.AddComponent<MineFieldsAutomaticallyRotator>();
    PointAtCubes(spinner, cubes);
    PointAtAxis(spinner, cubes);
    auto& resetter = node.AddComponent<MineFieldsResetter>();
    PointAtCubes(resetter, cubes);
    auto& setter = node.AddComponent<MineFieldMaterialSetter>();
    AddCellMaterials(assets, setter);
    setter.rotationOrigin = &rotationOrigin;
    auto& turner = node.AddComponent<MineField90Rotator>();
    PointAtCubes(turner, cubes);
    PointAtAxis(turner, cubes);
    auto& initializer = node.AddComponent<MineFieldsInitializer>();
    PointAtCubes(initializer, cubes);
    initializer.gameUI_Easy = cubes.gameUIEasy;
    initializer.display = &context.platform.display;

    auto& facade = node.AddComponent<MineFieldsFacade>();
    facade.mineFieldsMover = &mover;
    facade.mineFieldsAutomaticallyRotator = &spinner;
    facade.mineFieldsResetter = &resetter;
    facade.mineFieldMaterialSetter = &setter;
    facade.mineField90Rotator = &turner;
    facade.mineFieldsInitializer = &initializer;
    return facade;
}

}  // namespace

void BuildMineFields(SceneContext& context, engine::AssetStore& assets, engine::Node& rotationOrigin) {
    // The materials come with the painter, which gives every cell its first look before the
    // first frame is drawn.
    auto& blast = AddMaterial(assets, "DugMine", {1.0f, 0.12f, 0.08f}, 0.7f);
    blast.emission = glm::vec3(0.5f, 0.05f, 0.0f);
    const CellLook look{&assets.Add(engine::MakeBox("Block")), &assets.Add(engine::MakeBall("Ball", 12, 16)),
                        &assets.Add(MakeFlagSprite()),         &assets.Add(MakeBombSprite()),
                        &assets.Add(MakeCrossSprite()),        &blast};
    const Cubes cubes = BuildCubes(context.scene, assets, look);
    context.facades.mineFieldsFacade = &BuildWorkers(context, assets, cubes, rotationOrigin);
}

}  // namespace voxtrench
