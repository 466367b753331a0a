#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <span>

#include "field/Cell.hpp"

namespace voxtrench {

// A line from the eye into the world; points along it are origin + t * direction, t >= 0.
struct PickRay {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

// A cell as it is drawn: a unit box or a ball of unit diameter, centred on its node's origin and
// carried into the world by the node's transform.
struct CellSolid {
    enum class Shape { Box, Ball };
    Cell cell;
    glm::mat4 world{1.0f};
    Shape shape = Shape::Box;
};

// The ray through a point of the picture, in normalised device coordinates (-1 to 1, y up), for
// a camera whose world-to-clip transform is `viewProjection`.
PickRay RayThrough(const glm::mat4& viewProjection, glm::vec2 ndc);
// Where along the ray it first meets the solid; none when it passes by.
std::optional<float> Entry(const PickRay& ray, const CellSolid& solid);
// The cell whose solid the ray meets first.
std::optional<Cell> FrontMostCell(const PickRay& ray, std::span<const CellSolid> solids);

}  // namespace voxtrench
