/*
 * Maps between canvas points and the cells of one level's cube. Of gathers the camera's matrix,
 * the canvas size and the solids being drawn; CellAt sends a ray through a point to find the
 * front-most cell, and CanvasPoint projects a cell's middle the other way. TouchPoint combines the
 * two, projecting candidate points and testing each with CellAt. The picture describes the moment
 * it was built, so take a new one after the cube or camera moves.
 */
#include "presentation/StagePicture.hpp"

#include <algorithm>

#include "engine/render/CameraView.hpp"
#include "engine/render/Renderers.hpp"
#include "engine/ui/Canvas.hpp"
#include "presentation/MineFieldPointIdentifier.hpp"

namespace voxtrench {
namespace {

// Skips disabled components and those on inactive nodes; null when none is left.
template <class T>
const T* FirstActive(const engine::Scene& scene) {
    for (const T* component : scene.FindComponents<T>()) {
        if (component->enabled && component->GetNode().ActiveInHierarchy()) return component;
    }
    return nullptr;
}

// The part of the cell that is drawn now: its block, or the ball of a dug cell.
std::optional<CellSolid> ShownSolid(const engine::Node& node, const MineFieldPointIdentifier& id) {
    const Cell cell{id.pointX, id.pointY, id.pointZ};
    for (const auto& [name, shape] :
         {std::pair{"Cube", CellSolid::Shape::Box}, std::pair{"Sphere", CellSolid::Shape::Ball}}) {
        const engine::Node* part = node.Find(name);
        // The block is tried before the ball. A cell showing neither yields no solid, so rays pass
        // through its place.
        if (part != nullptr && part->ActiveInHierarchy() && part->GetComponent<engine::MeshRenderer>() != nullptr) {
            return CellSolid{cell, part->WorldMatrix(), shape};
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<StagePicture> StagePicture::Of(const engine::Scene& scene, GameLevel level) {
    const auto* camera = FirstActive<engine::Camera>(scene);
    const auto* canvas = FirstActive<engine::Canvas>(scene);
    // An empty canvas is refused here because its size is a divisor, both for the aspect ratio
    // below and in CellAt.
    if (camera == nullptr || canvas == nullptr || canvas->size.x <= 0.0f || canvas->size.y <= 0.0f) return std::nullopt;
    const glm::mat4 viewProjection =
        engine::CameraProjection(*camera, canvas->size.x / canvas->size.y) * engine::CameraViewMatrix(*camera);
    std::vector<CellSolid> solids;
    for (const engine::Node* node : scene.FindWithTag(PointTag(level))) {
        const auto* id = node->GetComponent<MineFieldPointIdentifier>();
        if (id == nullptr || !node->ActiveInHierarchy()) continue;
        if (auto solid = ShownSolid(*node, *id)) solids.push_back(*solid);
    }
    return StagePicture(viewProjection, canvas->size, std::move(solids));
}

std::optional<Cell> StagePicture::CellAt(glm::vec2 canvasPoint) const {
    // Scales the canvas to -1..1 on both axes: on a canvas 800 wide, x 200 becomes -0.5.
    const glm::vec2 ndc = canvasPoint / canvasSize_ * 2.0f - 1.0f;
    return FrontMostCell(RayThrough(viewProjection_, ndc), solids_);
}

glm::vec2 StagePicture::CanvasPoint(const Cell& cell) const {
    const auto solid = std::find_if(solids_.begin(), solids_.end(), [&](const CellSolid& s) { return s.cell == cell; });
    // A cell that is not drawn gives (-1, -1), a point outside the canvas.
    if (solid == solids_.end()) return glm::vec2(-1.0f);
    // Projects the solid's local origin; dividing by w and rescaling reverses the mapping in
    // CellAt.
    const glm::vec4 clip = viewProjection_ * solid->world * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    return (glm::vec2(clip) / clip.w + 1.0f) * 0.5f * canvasSize_;
}

std::optional<glm::vec2> StagePicture::TouchPoint(const Cell& cell,
                                                  const std::function<bool(glm::vec2)>& usable) const {
    const auto solid = std::find_if(solids_.begin(), solids_.end(), [&](const CellSolid& s) { return s.cell == cell; });
    if (solid == solids_.end()) return std::nullopt;
    // A point over no cell gives an empty optional, which never equals the cell, so `usable` is
    // asked only about points that hit it.
    const auto meets = [&](glm::vec2 point) { return CellAt(point) == cell && usable(point); };
    const glm::vec2 middle = CanvasPoint(cell);
    if (meets(middle)) return middle;
    // The footprint: the rectangle around the drawn corners of the cell's unit box.
    glm::vec2 low(canvasSize_);
    // The bounds start at opposite ends of the canvas so that the corners can pull them into
    // place.
    glm::vec2 high(0.0f);
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of `corner` choose the sign on each axis: 5 is binary 101 and gives (0.5,
        // -0.5, 0.5).
        const glm::vec4 local((corner & 1) - 0.5f, ((corner >> 1) & 1) - 0.5f, ((corner >> 2) & 1) - 0.5f, 1.0f);
        const glm::vec4 clip = viewProjection_ * solid->world * local;
        const glm::vec2 point = (glm::vec2(clip) / clip.w + 1.0f) * 0.5f * canvasSize_;
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    constexpr int kSteps = 7;
    for (int row = 0; row < kSteps; ++row) {
        for (int column = 0; column < kSteps; ++column) {
            // Samples lie at the centres of a 7 by 7 grid, off the footprint's edges: column 0 is
            // at about 0.07 of the width, column 3 at 0.5.
            const glm::vec2 share((static_cast<float>(column) + 0.5f) / kSteps,
                                  (static_cast<float>(row) + 0.5f) / kSteps);
            const glm::vec2 point = low + (high - low) * share;
            if (meets(point)) return point;
        }
    }
    // The search is a sampling, so a visible sliver between the grid points can also end here.
    return std::nullopt;
}

}  // namespace voxtrench
