#include "ui/LayerMap/LayerMapGeometry.hpp"

#include <array>
#include <glm/geometric.hpp>
#include <limits>

namespace voxtrench::LayerMap {
namespace {

// A slot step as the screen sees it: rows run downwards.
glm::vec2 OnScreen(glm::ivec2 step) {
    return {static_cast<float>(step.x), static_cast<float>(-step.y)};
}

glm::vec2 Unit(glm::vec2 v) {
    const float length = glm::length(v);
    return length > 0.0f ? v / length : v;
}

// Where the slot of the cell (0, 0) lies along one map direction: at the far end when either cell
// axis runs backwards along it.
int Origin(int xStep, int zStep, int edge) {
    return xStep < 0 || zStep < 0 ? edge - 1 : 0;
}

}  // namespace

MapAxes AxesFacing(glm::vec2 screenX, glm::vec2 screenZ) {
    constexpr std::array<glm::ivec2, 4> kSteps{glm::ivec2{1, 0}, glm::ivec2{0, 1}, glm::ivec2{-1, 0},
                                               glm::ivec2{0, -1}};
    const glm::vec2 x = Unit(screenX);
    const glm::vec2 z = Unit(screenZ);
    MapAxes best;
    float bestScore = -std::numeric_limits<float>::infinity();
    for (const glm::ivec2 stepX : kSteps) {
        for (const glm::ivec2 stepZ : kSteps) {
            if (stepX.x * stepZ.x + stepX.y * stepZ.y != 0) continue;
            const float score = glm::dot(OnScreen(stepX), x) + glm::dot(OnScreen(stepZ), z);
            if (score > bestScore) {
                bestScore = score;
                best = {stepX, stepZ};
            }
        }
    }
    return best;
}

glm::ivec2 SlotOf(int x, int z, int edge, const MapAxes& axes) {
    const glm::ivec2 origin{Origin(axes.x.x, axes.z.x, edge), Origin(axes.x.y, axes.z.y, edge)};
    return origin + axes.x * x + axes.z * z;
}

glm::ivec2 CellOf(glm::ivec2 slot, int edge, const MapAxes& axes) {
    const glm::ivec2 offset = slot - SlotOf(0, 0, edge, axes);
    // The two axes are perpendicular unit steps, so each coordinate is a projection.
    return {offset.x * axes.x.x + offset.y * axes.x.y, offset.x * axes.z.x + offset.y * axes.z.y};
}

}  // namespace voxtrench::LayerMap
