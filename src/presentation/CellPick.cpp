#include "presentation/CellPick.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <limits>
#include <utility>

namespace voxtrench {
namespace {

constexpr float kHalf = 0.5f;

// The ray's entry into the box from -0.5 to 0.5 on each axis, by the slabs between its faces.
std::optional<float> BoxEntry(glm::vec3 origin, glm::vec3 direction) {
    float enter = 0.0f;
    float leave = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(direction[axis]) < 1e-12f) {
            if (std::abs(origin[axis]) > kHalf) return std::nullopt;
            continue;
        }
        float near = (-kHalf - origin[axis]) / direction[axis];
        float far = (kHalf - origin[axis]) / direction[axis];
        if (near > far) std::swap(near, far);
        enter = std::max(enter, near);
        leave = std::min(leave, far);
        if (enter > leave) return std::nullopt;
    }
    return enter;
}

std::optional<float> BallEntry(glm::vec3 origin, glm::vec3 direction) {
    const float a = glm::dot(direction, direction);
    const float b = glm::dot(origin, direction);
    const float c = glm::dot(origin, origin) - kHalf * kHalf;
    const float discriminant = b * b - a * c;
    if (a <= 0.0f || discriminant < 0.0f) return std::nullopt;
    const float root = std::sqrt(discriminant);
    const float leave = (-b + root) / a;
    if (leave < 0.0f) return std::nullopt;
    return std::max(0.0f, (-b - root) / a);
}

// Whether the ray passes within the sphere around the solid, which is cheap to tell and spares
// most solids the way into their own space.
bool PassesNear(const PickRay& ray, const CellSolid& solid) {
    const glm::vec3 centre(solid.world[3]);
    const float scale = std::max({glm::length(glm::vec3(solid.world[0])), glm::length(glm::vec3(solid.world[1])),
                                  glm::length(glm::vec3(solid.world[2]))});
    // Half the unit box's diagonal.
    const float radius = 0.8661f * scale;
    const glm::vec3 toCentre = centre - ray.origin;
    const float along = glm::dot(toCentre, ray.direction) / glm::dot(ray.direction, ray.direction);
    const glm::vec3 miss = toCentre - along * ray.direction;
    return glm::dot(miss, miss) <= radius * radius;
}

}  // namespace

PickRay RayThrough(const glm::mat4& viewProjection, glm::vec2 ndc) {
    const glm::mat4 inverse = glm::inverse(viewProjection);
    const glm::vec4 near = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    const glm::vec4 far = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    const glm::vec3 from = glm::vec3(near) / near.w;
    const glm::vec3 to = glm::vec3(far) / far.w;
    return {from, glm::normalize(to - from)};
}

std::optional<float> Entry(const PickRay& ray, const CellSolid& solid) {
    if (!PassesNear(ray, solid)) return std::nullopt;
    // In the solid's own space the ray keeps its parameter, so entries of different solids compare.
    const glm::mat4 local = glm::inverse(solid.world);
    const glm::vec3 origin = glm::vec3(local * glm::vec4(ray.origin, 1.0f));
    const glm::vec3 direction = glm::vec3(local * glm::vec4(ray.direction, 0.0f));
    return solid.shape == CellSolid::Shape::Box ? BoxEntry(origin, direction) : BallEntry(origin, direction);
}

std::optional<Cell> FrontMostCell(const PickRay& ray, std::span<const CellSolid> solids) {
    std::optional<Cell> found;
    float nearest = std::numeric_limits<float>::max();
    for (const CellSolid& solid : solids) {
        const std::optional<float> entry = Entry(ray, solid);
        if (entry && *entry < nearest) {
            nearest = *entry;
            found = solid.cell;
        }
    }
    return found;
}

}  // namespace voxtrench
