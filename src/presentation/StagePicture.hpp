#pragma once

#include <functional>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <optional>
#include <vector>

#include "core/GameEnum.hpp"
#include "engine/Scene.hpp"
#include "presentation/CellPick.hpp"

namespace voxtrench {

// The cube of a level as the camera shows it on the canvas at this moment: each cell as it is
// drawn (its block, or the ball of a dug cell) where the turns have carried it. Points are in
// canvas units, y up, the canvas filling the picture.
class StagePicture {
public:
    // None without a camera or a canvas in the scene.
    static std::optional<StagePicture> Of(const engine::Scene& scene, GameLevel level);

    // The front-most cell under the point.
    std::optional<Cell> CellAt(glm::vec2 canvasPoint) const;
    // Where the middle of the cell is drawn.
    glm::vec2 CanvasPoint(const Cell& cell) const;
    // The first point, its middle first and then over its footprint, where a touch meets the cell
    // before any other and that `usable` accepts (one no button covers); none when the cells in
    // front hide it all.
    std::optional<glm::vec2> TouchPoint(const Cell& cell, const std::function<bool(glm::vec2)>& usable) const;

private:
    StagePicture(const glm::mat4& viewProjection, glm::vec2 canvasSize, std::vector<CellSolid> solids)
        : viewProjection_(viewProjection), canvasSize_(canvasSize), solids_(std::move(solids)) {}

    glm::mat4 viewProjection_;
    glm::vec2 canvasSize_;
    std::vector<CellSolid> solids_;
};

}  // namespace voxtrench
