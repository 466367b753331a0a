/*
 * Repaints a level's cube of cells from the board, the mines, the cursor and the scene. Start
 * first builds an index of cell nodes and their parts, because Set finds what it paints through
 * that index alone. Set then picks the title look or the game look and goes through every indexed
 * cell, rewriting its visibility and materials from scratch, so a repaint does not depend on the
 * one before. The current level and scene come from shared managers, so they must be up to date
 * before Set is called.
 */
#include "presentation/MineFieldMaterialSetter.hpp"

#include <algorithm>
#include <string>

#include "core/CurrentLevelManager.hpp"
#include "core/CurrentSceneManager.hpp"
#include "core/GameConfig.hpp"
#include "core/GameConverter.hpp"
#include "engine/Log.hpp"
#include "engine/Scene.hpp"
#include "engine/render/Renderers.hpp"
#include "field/CurrentCursorManager.hpp"
#include "field/CurrentMineFieldManager.hpp"
#include "field/MinesPositionManager.hpp"
#include "presentation/CellParts.hpp"
#include "presentation/MineFieldPointIdentifier.hpp"

namespace voxtrench {
namespace {

bool IsEndScene(GameScene scene) {
    return scene == GameScene::CLEAR_BEFORE_RANKING || scene == GameScene::GAME_OVER;
}

bool IsPlayScene(GameScene scene) {
    return scene == GameScene::START_GAME || scene == GameScene::PLAYING_GAME;
}

// The transparency of flags, bombs and figures: clear under the cursor, fainter further away;
// the end scenes keep far cells as visible as near ones so that every mine can be read.
float AlphaFor(int distance, GameScene scene, const GameConfig& config) {
    if (distance == 0) return 1.0f;
    // Example: a flag two cells from the cursor gets AlphaValue_Far in PLAYING_GAME but
    // AlphaValue_Near in GAME_OVER.
    if (distance == 1 || IsEndScene(scene)) return config.AlphaValue_Near;
    return config.AlphaValue_Far;
}

// Passes a missing child through as null, so that FindParts can look everything up first and test
// the results together.
template <class T>
T* ChildComponent(engine::Node* child) {
    return child != nullptr ? child->GetComponent<T>() : nullptr;
}

}  // namespace

void MineFieldMaterialSetter::Start() {
    for (const GameLevel level : kLevels)
        BuildIndex(level);
    // A reference into the manager, so each assignment in the loop changes the level that Set
    // reads.
    auto& currentLevel = CurrentLevelManager::Instance()->CurrentLevel;
    // The order matters at its end: the last level painted stays the current one.
    for (const GameLevel level : {GameLevel::NORMAL, GameLevel::HARD, GameLevel::EXPERT, GameLevel::EASY}) {
        currentLevel = level;
        Set();
    }
}

// Rebuilds both arrays of one level from its tagged nodes. The level must be one PointObjects
// knows, as its result is dereferenced unchecked.
void MineFieldMaterialSetter::BuildIndex(GameLevel level) {
    Array3<engine::Node*>& cells = *PointObjects(level);
    // Places that no node claims stay null and become empty CellParts below.
    cells = Array3<engine::Node*>(GameConfig::Instance()->FieldEdgeSum(level), nullptr);
    for (engine::Node* node : GetScene().FindWithTag(PointTag(level))) {
        const auto* id = node->GetComponent<MineFieldPointIdentifier>();
        if (id == nullptr || !cells.Contains(id->pointX, id->pointY, id->pointZ)) {
            engine::Log::Error(std::string("MineFieldMaterialSetter: ") + node->name + " tagged " + PointTag(level) +
                               " has no place in its cube");
            continue;
        }
        // If two nodes claim the same place, the one found later wins.
        cells(id->pointX, id->pointY, id->pointZ) = node;
    }
    Array3<CellParts>& parts = *Parts(level);
    // Given the same edge as `cells`, so that the transform pairs each node with the parts at the
    // same coordinates.
    parts = Array3<CellParts>(cells.GetLength(0));
    std::transform(cells.begin(), cells.end(), parts.begin(),
                   [](const engine::Node* cell) { return cell != nullptr ? FindParts(*cell) : CellParts{}; });
}

void MineFieldMaterialSetter::Set() {
    engine::Log::Info("Set");
    const GameScene scene = CurrentSceneManager::Instance()->CurrentScene;
    const bool title = scene == GameScene::TITLE;
    // In other scenes the cubes keep the look they were last given.
    if (!title && !IsPlayScene(scene) && !IsEndScene(scene)) return;
    const Array3<CellParts>* cells = Parts(CurrentLevelManager::Instance()->CurrentLevel);
    // The title look never reads the board, so only the game look needs a board that covers the
    // cube.
    if (cells == nullptr || (!title && !BoardCovers(*cells))) return;
    // Taken once before the loop, since ShowUpright uses it for each cell; without a
    // rotationOrigin it is the identity.
    upright_ = rotationOrigin != nullptr ? rotationOrigin->WorldRotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    for (int x = 0; x < cells->GetLength(0); ++x) {
        for (int y = 0; y < cells->GetLength(1); ++y) {
            for (int z = 0; z < cells->GetLength(2); ++z) {
                const CellParts& parts = (*cells)(x, y, z);
                if (parts.cube == nullptr) continue;
                if (title) {
                    PaintTitle(parts);
                } else {
                    PaintGame(parts, x, y, z, scene);
                }
            }
        }
    }
}

std::int32_t MineFieldMaterialSetter::GetDistanceFromCursor(std::int32_t x, std::int32_t y, std::int32_t z) const {
    return Distance(CurrentCursorManager::Instance()->Position(), {x, y, z});
}

Array3<engine::Node*>* MineFieldMaterialSetter::PointObjects(GameLevel level) {
    switch (level) {
        case GameLevel::EASY:
            return &mineFieldPointObjects_Easy;
        case GameLevel::NORMAL:
            return &mineFieldPointObjects_Normal;
        case GameLevel::HARD:
            return &mineFieldPointObjects_Hard;
        case GameLevel::EXPERT:
            return &mineFieldPointObjects_Expert;
    }
    return nullptr;
}

Array3<MineFieldMaterialSetter::CellParts>* MineFieldMaterialSetter::Parts(GameLevel level) {
    // The level's value is the index. A negative one would wrap to a huge number and so fail the
    // bound check too.
    const auto index = static_cast<std::size_t>(level);
    return index < parts_.size() ? &parts_[index] : nullptr;
}

// A level outside the named cases gets the EASY material rather than null.
const engine::Material* MineFieldMaterialSetter::FarMaterial(GameLevel level) const {
    switch (level) {
        case GameLevel::EXPERT:
            return undiggedFarMaterial_Expert;
        case GameLevel::HARD:
            return undiggedFarMaterial_Hard;
        case GameLevel::NORMAL:
            return undiggedFarMaterial_Normal;
        default:
            return undiggedFarMaterial_Easy;
    }
}

MineFieldMaterialSetter::CellParts MineFieldMaterialSetter::FindParts(const engine::Node& cell) {
    // The pointers start out indeterminate, so each field has to be assigned before the check
    // below reads it.
    CellParts parts;
    parts.cube = cell.Find(kCellCubeName);
    parts.sphere = cell.Find(kCellSphereName);
    parts.figure = cell.Find("FigureText");
    parts.bomb = cell.Find("Bomb");
    parts.flag = cell.Find("Flag");
    parts.blast = cell.Find("Blast");
    parts.cross = cell.Find("Cross");
    parts.block = ChildComponent<engine::MeshRenderer>(parts.cube);
    parts.ball = ChildComponent<engine::MeshRenderer>(parts.sphere);
    parts.figureText = ChildComponent<engine::TextMesh>(parts.figure);
    parts.bombSprite = ChildComponent<engine::SpriteRenderer>(parts.bomb);
    parts.flagSprite = ChildComponent<engine::SpriteRenderer>(parts.flag);
    // A component found proves its node exists; blast and cross have no component here and are
    // tested as nodes.
    if (parts.block && parts.ball && parts.figureText && parts.bombSprite && parts.flagSprite && parts.blast &&
        parts.cross)
        return parts;
    engine::Log::Error("MineFieldMaterialSetter: " + cell.name + " lacks a part and is never painted");
    // Drops even the parts that were found: the null cube makes Set skip the cell, which lets the
    // painters dereference every part unchecked.
    return CellParts{};
}

// PaintGame indexes the states without a check and relies on this one. A larger board passes: a
// cube of edge 5 is refused on a board of edge 4 but painted on one of edge 6.
bool MineFieldMaterialSetter::BoardCovers(const Array3<CellParts>& cells) {
    const auto& states = CurrentMineFieldManager::Instance()->mineFieldCurrentStatesMap;
    for (int dimension = 0; dimension < 3; ++dimension) {
        if (states.GetLength(dimension) < cells.GetLength(dimension)) {
            engine::Log::Error("MineFieldMaterialSetter: the board is smaller than the cube; nothing is painted");
            return false;
        }
    }
    return true;
}

void MineFieldMaterialSetter::PaintTitle(const CellParts& parts) const {
    parts.cube->SetActive(true);
    parts.sphere->SetActive(false);
    parts.figure->SetActive(false);
    parts.bomb->SetActive(false);
    parts.flag->SetActive(false);
    parts.blast->SetActive(false);
    parts.cross->SetActive(false);
    // The ball keeps its old material, as the sphere is hidden here and PaintByDistance sets it
    // again in a game.
    parts.block->material = titleDemoMaterial;
}

void MineFieldMaterialSetter::PaintGame(const CellParts& parts, int x, int y, int z, GameScene scene) const {
    const MineFieldCurrentState state = CurrentMineFieldManager::Instance()->mineFieldCurrentStatesMap(x, y, z);
    const auto& mines = MinesPositionManager::Instance()->answerMinesMap;
    const bool dug = state == MineFieldCurrentState::DIGGED;
    // The mines map is not covered by BoardCovers, hence Contains before the lookup. A flagged
    // mine is left out and keeps showing its flag.
    const bool revealedMine =
        IsEndScene(scene) && state == MineFieldCurrentState::UNDIGGED && mines.Contains(x, y, z) && mines(x, y, z);
    parts.cube->SetActive(!dug);
    parts.sphere->SetActive(dug);
    // Everything optional is hidden first, so that nothing from an earlier state of the cell
    // survives.
    parts.figure->SetActive(false);
    parts.bomb->SetActive(false);
    parts.flag->SetActive(false);
    parts.blast->SetActive(false);
    parts.cross->SetActive(false);
    if (dug) {
        ShowUpright(*parts.figure);
        PaintFigure(parts, x, y, z);
    }
    if (revealedMine) ShowUpright(*parts.bomb);
    if (state == MineFieldCurrentState::FLAG) ShowUpright(*parts.flag);
    if (scene == GameScene::GAME_OVER) MarkLoss(parts, {x, y, z}, state);
    // Must follow PaintFigure, which replaces the figure's whole colour, alpha included.
    PaintByDistance(parts, GetDistanceFromCursor(x, y, z), scene);
}

// Marks over the reveal, at full strength wherever the cell lies, so that the ending says why.
void MineFieldMaterialSetter::MarkLoss(const CellParts& parts, const Cell& cell, MineFieldCurrentState state) const {
    const auto& mines = MinesPositionManager::Instance()->answerMinesMap;
    const bool mine = mines.Contains(cell.x, cell.y, cell.z) && mines(cell.x, cell.y, cell.z);
    parts.blast->SetActive(CurrentMineFieldManager::Instance()->dugMine == cell);
    // A cell outside the mines map counts as having no mine, so its flag is crossed. The flag
    // itself stays visible.
    if (state == MineFieldCurrentState::FLAG && !mine) ShowUpright(*parts.cross);
}

void MineFieldMaterialSetter::ShowUpright(engine::Node& node) const {
    node.SetActive(true);
    // Set in world space, so the mark faces the same way however the cube is turned at this
    // moment.
    node.SetWorldRotation(upright_);
}

void MineFieldMaterialSetter::PaintFigure(const CellParts& parts, int x, int y, int z) const {
    const std::int32_t around = MinesPositionManager::Instance()->GetAroundMinesSum(x, y, z);
    // No mines around leaves the figure node active but with empty text.
    if (around == 0) {
        parts.figureText->text.clear();
        return;
    }
    parts.figureText->text = std::to_string(around);
    parts.figureText->color = GameConverter::ConvertToColor(around);
}

void MineFieldMaterialSetter::PaintByDistance(const CellParts& parts, int distance, GameScene scene) const {
    const engine::Material* material = distance == 0   ? undiggedSelectedMaterial
                                       : distance == 1 ? undiggedNearMaterial
                                                       : FarMaterial(CurrentLevelManager::Instance()->CurrentLevel);
    const float alpha = AlphaFor(distance, scene, *GameConfig::Instance());
    // Block and ball both get the material, though only one of them shows, so the state need not
    // be known here.
    parts.block->material = material;
    parts.ball->material = material;
    parts.flagSprite->color = glm::vec4(1.0f, 1.0f, 1.0f, alpha);
    // Bombs are shown in the end scenes only, so their colour matters only there.
    if (IsEndScene(scene)) parts.bombSprite->color = glm::vec4(1.0f, 1.0f, 1.0f, alpha);
    // Touches the alpha alone, to keep the colour PaintFigure chose for the number.
    parts.figureText->color.a = alpha;
}

}  // namespace voxtrench
