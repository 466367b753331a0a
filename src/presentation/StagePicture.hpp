#pragma once

#include <functional>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <optional>
#include <vector>

#include "core/GameEnum.hpp"
#include "engine/Scene.hpp"
#include "field/Array3.hpp"
#include "presentation/CellPick.hpp"

namespace voxtrench {

// The cube of a level as the camera shows it on the canvas at this moment: each cell as it is
// drawn (its block, or the ball of a dug cell) where the turns have carried it. Points are in
// canvas units, y up, the canvas filling the picture.
//
// Every build's taps go through this one hit test. Each cell that shows enough of itself has a
// mark: the point of its visible part farthest from that part's edges. A tap means the cell
// whose mark lies nearest the finger, a cell the player can still act on counting as nearer
// than one that is done with; a mark is the point the game publishes for its cell, so a tap
// there always means that cell, and a tap that strays less than half-way to the next mark still
// does.
class StagePicture {
public:
    // None without a camera or a canvas in the scene. `states` (the player's map) tells which
    // cells are still to be acted on; without it every cell counts alike.
    static std::optional<StagePicture> Of(const engine::Scene& scene, GameLevel level,
                                          const Array3<MineFieldCurrentState>* states = nullptr);

    // The cell a tap at the point means; none for a tap off the cube, far from every mark.
    std::optional<Cell> CellAt(glm::vec2 canvasPoint) const;
    // The cell whose drawn solid the line of sight through the point meets first.
    std::optional<Cell> FrontCellAt(glm::vec2 canvasPoint) const;
    // How far the cell's mark lies from the nearest other mark; 0 for a cell without a mark.
    float MarkSpacing(const Cell& cell) const;
    // Where the middle of the cell is drawn.
    glm::vec2 CanvasPoint(const Cell& cell) const;
    // Where a tap means the cell and `usable` accepts the point (no button covers it): its mark,
    // else the point of its visible part nearest the mark; none when the cell shows too little.
    std::optional<glm::vec2> TouchPoint(const Cell& cell, const std::function<bool(glm::vec2)>& usable) const;

private:
    struct Mark {
        Cell cell;
        glm::vec2 point{0.0f};
        bool actionable = true;
        // How far the nearest other mark lies; a tap off the cube counts within half of it.
        float spacing = 0.0f;
    };

    StagePicture(const glm::mat4& viewProjection, glm::vec2 canvasSize, std::vector<CellSolid> solids)
        : viewProjection_(viewProjection), canvasSize_(canvasSize), solids_(std::move(solids)) {}
    glm::vec2 Project(const glm::mat4& world, glm::vec4 local) const;
    // Samples the picture over the cube's footprint and places every cell's mark.
    void PlaceMarks(const std::vector<bool>& actionable);
    const Mark* Meant(glm::vec2 canvasPoint) const;

    glm::mat4 viewProjection_;
    glm::vec2 canvasSize_;
    std::vector<CellSolid> solids_;
    std::vector<Mark> marks_;
    // The samples the marks were placed by, row by row from the lower left.
    glm::vec2 gridOrigin_{0.0f};
    float gridStep_ = 1.0f;
    int gridColumns_ = 0;
    int gridRows_ = 0;
};

}  // namespace voxtrench
