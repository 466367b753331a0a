#include "presentation/StagePicture.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

#include "engine/render/CameraView.hpp"
#include "engine/render/Renderers.hpp"
#include "engine/ui/Canvas.hpp"
#include "presentation/CellParts.hpp"
#include "presentation/MineFieldPointIdentifier.hpp"

namespace voxtrench {
namespace {

// Samples across the drawn width of one block: fine enough that a mark sits well inside even a
// half-hidden cell, coarse enough that a picture is taken in a few milliseconds.
constexpr float kSamplesPerBlock = 12.0f;
// A cell shows too little to be tapped when no sample of it lies this many steps from its edge.
constexpr float kLeastClearance = 2.0f;
// A cell still to be acted on wins over one done with until it is this many times as far.
constexpr float kActionableReach = 1.4f;
constexpr int kMostSamples = 240;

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
         {std::pair{kCellCubeName, CellSolid::Shape::Box}, std::pair{kCellSphereName, CellSolid::Shape::Ball}}) {
        const engine::Node* part = node.Find(name);
        if (part != nullptr && part->ActiveInHierarchy() && part->GetComponent<engine::MeshRenderer>() != nullptr) {
            return CellSolid{cell, part->WorldMatrix(), shape};
        }
    }
    return std::nullopt;
}

// An undug or flagged cell can be dug or flagged; a dug one can still dig around it while an
// undug cell touches it.
bool Actionable(const Array3<MineFieldCurrentState>& states, const Cell& cell) {
    if (states(cell.x, cell.y, cell.z) != MineFieldCurrentState::DIGGED) return true;
    for (int axis = 0; axis < 3; ++axis) {
        for (const int step : {-1, 1}) {
            Cell next = cell;
            (axis == 0 ? next.x : axis == 1 ? next.y : next.z) += step;
            if (states.Contains(next.x, next.y, next.z) &&
                states(next.x, next.y, next.z) == MineFieldCurrentState::UNDIGGED) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

std::optional<StagePicture> StagePicture::Of(const engine::Scene& scene, GameLevel level,
                                             const Array3<MineFieldCurrentState>* states) {
    const auto* camera = FirstActive<engine::Camera>(scene);
    const auto* canvas = FirstActive<engine::Canvas>(scene);
    if (camera == nullptr || canvas == nullptr || canvas->size.x <= 0.0f || canvas->size.y <= 0.0f) return std::nullopt;
    const glm::mat4 viewProjection =
        engine::CameraProjection(*camera, canvas->size.x / canvas->size.y) * engine::CameraViewMatrix(*camera);
    std::vector<CellSolid> solids;
    std::vector<bool> actionable;
    for (const engine::Node* node : scene.FindWithTag(PointTag(level))) {
        const auto* id = node->GetComponent<MineFieldPointIdentifier>();
        if (id == nullptr || !node->ActiveInHierarchy()) continue;
        if (auto solid = ShownSolid(*node, *id)) {
            const Cell& cell = solid->cell;
            actionable.push_back(states == nullptr || !states->Contains(cell.x, cell.y, cell.z) ||
                                 Actionable(*states, cell));
            solids.push_back(*solid);
        }
    }
    StagePicture picture(viewProjection, canvas->size, std::move(solids));
    picture.PlaceMarks(actionable);
    return picture;
}

glm::vec2 StagePicture::Project(const glm::mat4& world, glm::vec4 local) const {
    const glm::vec4 clip = viewProjection_ * world * local;
    return (glm::vec2(clip) / clip.w + 1.0f) * 0.5f * canvasSize_;
}

void StagePicture::PlaceMarks(const std::vector<bool>& actionable) {
    if (solids_.empty()) return;
    // The footprint of the whole cube on the canvas, and the drawn width of a block.
    glm::vec2 low(std::numeric_limits<float>::max());
    glm::vec2 high(std::numeric_limits<float>::lowest());
    float blockWidths = 0.0f;
    // Each solid's own footprint, so that a sample casts its ray only at the few solids drawn there.
    std::vector<std::pair<glm::vec2, glm::vec2>> footprints;
    for (const CellSolid& solid : solids_) {
        glm::vec2 blockLow(std::numeric_limits<float>::max());
        glm::vec2 blockHigh(std::numeric_limits<float>::lowest());
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec4 local((corner & 1) - 0.5f, ((corner >> 1) & 1) - 0.5f, ((corner >> 2) & 1) - 0.5f, 1.0f);
            const glm::vec2 point = Project(solid.world, local);
            blockLow = glm::min(blockLow, point);
            blockHigh = glm::max(blockHigh, point);
        }
        footprints.emplace_back(blockLow, blockHigh);
        low = glm::min(low, blockLow);
        high = glm::max(high, blockHigh);
        blockWidths += std::min(blockHigh.x - blockLow.x, blockHigh.y - blockLow.y);
    }
    low = glm::max(low, glm::vec2(0.0f));
    high = glm::min(high, canvasSize_);
    if (high.x <= low.x || high.y <= low.y) return;
    const float blockWidth = blockWidths / static_cast<float>(solids_.size());
    gridStep_ = std::max(
        {blockWidth / kSamplesPerBlock, (high.x - low.x) / kMostSamples, (high.y - low.y) / kMostSamples, 1e-3f});
    // One empty sample all round, so that the cube's outline is an edge like any other.
    gridOrigin_ = low - gridStep_ * 1.5f;
    gridColumns_ = static_cast<int>(std::ceil((high.x - low.x) / gridStep_)) + 3;
    gridRows_ = static_cast<int>(std::ceil((high.y - low.y) / gridStep_)) + 3;
    const auto samplePoint = [&](int column, int row) {
        return gridOrigin_ + gridStep_ * (glm::vec2(static_cast<float>(column), static_cast<float>(row)) + 0.5f);
    };
    // The index into `solids_` of the solid seen at each sample, -1 for none.
    std::vector<int> seen(static_cast<std::size_t>(gridColumns_ * gridRows_), -1);
    for (int row = 0; row < gridRows_; ++row) {
        for (int column = 0; column < gridColumns_; ++column) {
            const glm::vec2 point = samplePoint(column, row);
            const PickRay ray = RayThrough(viewProjection_, point / canvasSize_ * 2.0f - 1.0f);
            float nearest = std::numeric_limits<float>::max();
            for (std::size_t i = 0; i < solids_.size(); ++i) {
                const auto& [footLow, footHigh] = footprints[i];
                if (point.x < footLow.x || point.y < footLow.y || point.x > footHigh.x || point.y > footHigh.y)
                    continue;
                const std::optional<float> entry = Entry(ray, solids_[i]);
                if (entry && *entry < nearest) {
                    nearest = *entry;
                    seen[static_cast<std::size_t>(row * gridColumns_ + column)] = static_cast<int>(i);
                }
            }
        }
    }
    // How far each sample lies from the edge of the part it shows, in steps (a chamfer distance).
    const auto at = [&](int column, int row) { return static_cast<std::size_t>(row * gridColumns_ + column); };
    std::vector<float> clearance(seen.size(), std::numeric_limits<float>::max());
    for (int row = 0; row < gridRows_; ++row) {
        for (int column = 0; column < gridColumns_; ++column) {
            const int label = seen[at(column, row)];
            const bool edge = column == 0 || row == 0 || column == gridColumns_ - 1 || row == gridRows_ - 1 ||
                              seen[at(column - 1, row)] != label || seen[at(column + 1, row)] != label ||
                              seen[at(column, row - 1)] != label || seen[at(column, row + 1)] != label;
            if (edge) clearance[at(column, row)] = 1.0f;
        }
    }
    constexpr float kDiagonal = 1.41421356f;
    for (int pass = 0; pass < 2; ++pass) {
        const int step = pass == 0 ? 1 : -1;
        for (int row = pass == 0 ? 1 : gridRows_ - 2; row > 0 && row < gridRows_ - 1; row += step) {
            for (int column = pass == 0 ? 1 : gridColumns_ - 2; column > 0 && column < gridColumns_ - 1;
                 column += step) {
                float& here = clearance[at(column, row)];
                here =
                    std::min({here, clearance[at(column - step, row)] + 1.0f, clearance[at(column, row - step)] + 1.0f,
                              clearance[at(column - step, row - step)] + kDiagonal,
                              clearance[at(column + step, row - step)] + kDiagonal});
            }
        }
    }
    // Each cell's mark: its sample farthest from the edges, the one nearest its middle among equals.
    std::vector<int> best(solids_.size(), -1);
    for (int row = 0; row < gridRows_; ++row) {
        for (int column = 0; column < gridColumns_; ++column) {
            const int label = seen[at(column, row)];
            if (label < 0 || clearance[at(column, row)] < kLeastClearance) continue;
            int& chosen = best[static_cast<std::size_t>(label)];
            if (chosen < 0) {
                chosen = static_cast<int>(at(column, row));
                continue;
            }
            const float here = clearance[at(column, row)];
            const float there = clearance[static_cast<std::size_t>(chosen)];
            const glm::vec2 middle = CanvasPoint(solids_[static_cast<std::size_t>(label)].cell);
            const glm::vec2 chosenPoint = samplePoint(chosen % gridColumns_, chosen / gridColumns_);
            if (here > there + 1e-3f || (here > there - 1e-3f && glm::distance(samplePoint(column, row), middle) <
                                                                     glm::distance(chosenPoint, middle))) {
                chosen = static_cast<int>(at(column, row));
            }
        }
    }
    for (std::size_t i = 0; i < solids_.size(); ++i) {
        if (best[i] < 0) continue;
        marks_.push_back(
            {solids_[i].cell, samplePoint(best[i] % gridColumns_, best[i] / gridColumns_), actionable[i], 0.0f});
    }
    for (Mark& mark : marks_) {
        mark.spacing = std::numeric_limits<float>::max();
        for (const Mark& other : marks_) {
            if (&other != &mark) mark.spacing = std::min(mark.spacing, glm::distance(mark.point, other.point));
        }
        if (marks_.size() == 1) mark.spacing = blockWidth;
    }
}

const StagePicture::Mark* StagePicture::Meant(glm::vec2 canvasPoint) const {
    const Mark* meant = nullptr;
    float score = std::numeric_limits<float>::max();
    for (const Mark& mark : marks_) {
        const float weighed = glm::distance(canvasPoint, mark.point) / (mark.actionable ? kActionableReach : 1.0f);
        if (weighed < score) {
            score = weighed;
            meant = &mark;
        }
    }
    if (meant == nullptr) return nullptr;
    // Off the cube, only a tap that strays a little from a mark still means its cell.
    if (!FrontCellAt(canvasPoint) && glm::distance(canvasPoint, meant->point) > 0.5f * meant->spacing) return nullptr;
    return meant;
}

std::optional<Cell> StagePicture::CellAt(glm::vec2 canvasPoint) const {
    const Mark* meant = Meant(canvasPoint);
    return meant ? std::optional(meant->cell) : std::nullopt;
}

std::optional<Cell> StagePicture::FrontCellAt(glm::vec2 canvasPoint) const {
    const glm::vec2 ndc = canvasPoint / canvasSize_ * 2.0f - 1.0f;
    return FrontMostCell(RayThrough(viewProjection_, ndc), solids_);
}

float StagePicture::MarkSpacing(const Cell& cell) const {
    const auto mark = std::find_if(marks_.begin(), marks_.end(), [&](const Mark& m) { return m.cell == cell; });
    return mark == marks_.end() ? 0.0f : mark->spacing;
}

glm::vec2 StagePicture::CanvasPoint(const Cell& cell) const {
    const auto solid = std::find_if(solids_.begin(), solids_.end(), [&](const CellSolid& s) { return s.cell == cell; });
    if (solid == solids_.end()) return glm::vec2(-1.0f);
    return Project(solid->world, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
}

std::optional<glm::vec2> StagePicture::TouchPoint(const Cell& cell,
                                                  const std::function<bool(glm::vec2)>& usable) const {
    const auto mark = std::find_if(marks_.begin(), marks_.end(), [&](const Mark& m) { return m.cell == cell; });
    if (mark == marks_.end()) return std::nullopt;
    if (usable(mark->point)) return mark->point;
    // A button over the mark: the nearest sample that still means the cell and that it leaves free.
    std::vector<glm::vec2> samples;
    for (int row = 0; row < gridRows_; ++row) {
        for (int column = 0; column < gridColumns_; ++column) {
            const glm::vec2 point =
                gridOrigin_ + gridStep_ * (glm::vec2(static_cast<float>(column), static_cast<float>(row)) + 0.5f);
            if (glm::distance(point, mark->point) < mark->spacing) samples.push_back(point);
        }
    }
    std::sort(samples.begin(), samples.end(),
              [&](glm::vec2 a, glm::vec2 b) { return glm::distance(a, mark->point) < glm::distance(b, mark->point); });
    for (const glm::vec2 point : samples) {
        if (CellAt(point) == cell && usable(point)) return point;
    }
    return std::nullopt;
}

}  // namespace voxtrench
