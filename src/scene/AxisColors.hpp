#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace voxtrench::AxisColors {

// The cube's three axes as the mark at its corner draws them, red, green and blue as is usual.
inline constexpr glm::vec3 kX{0.9f, 0.3f, 0.25f};
inline constexpr glm::vec3 kY{0.3f, 0.8f, 0.4f};
inline constexpr glm::vec3 kZ{0.35f, 0.6f, 1.0f};

// The cursor button of an axis: its colour darkened, so that the white caption still reads.
constexpr glm::vec4 Tint(glm::vec3 axis) {
    return {axis.r * 0.45f, axis.g * 0.45f, axis.b * 0.45f, 0.9f};
}

}  // namespace voxtrench::AxisColors
