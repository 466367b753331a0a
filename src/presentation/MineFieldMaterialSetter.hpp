#pragma once

#include <array>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>

#include "core/GameEnum.hpp"
#include "engine/Component.hpp"
#include "engine/Node.hpp"
#include "engine/render/Mesh.hpp"
#include "field/Array3.hpp"
#include "field/Cell.hpp"

namespace voxtrench {

namespace engine {
class MeshRenderer;
class SpriteRenderer;
class TextMesh;
}  // namespace engine

// Paints the cells of the current level's cube from the board: which of a cell's objects shows,
// the materials that mark the cursor and its neighbours, and how faint flags, bombs and figures
// are. A lost game's ending also marks the mine that was dug ("Blast") and crosses every flag on a
// safe cell ("Cross").
class MineFieldMaterialSetter final : public engine::Component {
public:
    Array3<engine::Node*> mineFieldPointObjects_Easy;
    Array3<engine::Node*> mineFieldPointObjects_Normal;
    Array3<engine::Node*> mineFieldPointObjects_Hard;
    Array3<engine::Node*> mineFieldPointObjects_Expert;
    const engine::Material* undiggedSelectedMaterial = nullptr;
    const engine::Material* undiggedNearMaterial = nullptr;
    const engine::Material* undiggedFarMaterial_Easy = nullptr;
    const engine::Material* undiggedFarMaterial_Normal = nullptr;
    const engine::Material* undiggedFarMaterial_Hard = nullptr;
    const engine::Material* undiggedFarMaterial_Expert = nullptr;
    const engine::Material* titleDemoMaterial = nullptr;
    engine::Node* rotationOrigin = nullptr;

    // Indexes the cell objects of all four cubes and gives them the current scene's look,
    // leaving EASY as the current level.
    void Start() override;

    void Set();
    std::int32_t GetDistanceFromCursor(std::int32_t x, std::int32_t y, std::int32_t z) const;

private:
    // The objects of one cell that a repaint touches, found by name once, with the index; a cell
    // without all of them has no cube and is never painted.
    struct CellParts {
        engine::Node* cube;
        engine::Node* sphere;
        engine::Node* figure;
        engine::Node* bomb;
        engine::Node* flag;
        engine::Node* blast;
        engine::Node* cross;
        engine::MeshRenderer* block;
        engine::MeshRenderer* ball;
        engine::TextMesh* figureText;
        engine::SpriteRenderer* bombSprite;
        engine::SpriteRenderer* flagSprite;
    };

    void BuildIndex(GameLevel level);
    Array3<engine::Node*>* PointObjects(GameLevel level);
    Array3<CellParts>* Parts(GameLevel level);
    const engine::Material* FarMaterial(GameLevel level) const;
    static CellParts FindParts(const engine::Node& cell);
    // Whether the board covers every cell of the cube, reporting it when it does not.
    static bool BoardCovers(const Array3<CellParts>& cells);

    void PaintTitle(const CellParts& parts) const;
    void PaintGame(const CellParts& parts, int x, int y, int z, GameScene scene) const;
    void ShowUpright(engine::Node& node) const;
    void PaintFigure(const CellParts& parts, int x, int y, int z) const;
    void MarkLoss(const CellParts& parts, const Cell& cell, MineFieldCurrentState state) const;
    void PaintByDistance(const CellParts& parts, int distance, GameScene scene) const;

    std::array<Array3<CellParts>, 4> parts_;
    glm::quat upright_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace voxtrench
