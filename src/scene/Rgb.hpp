#pragma once

#include <glm/vec4.hpp>

namespace voxtrench {

// An opaque colour from the 0 to 255 channels palettes are written in.
constexpr glm::vec4 Rgb(int r, int g, int b) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, 1.0f};
}

}  // namespace voxtrench
