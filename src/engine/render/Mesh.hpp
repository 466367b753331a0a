#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace voxtrench::engine {

// Triangles with normals, made by code at start-up.
struct Mesh {
    std::string name;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<std::uint16_t> indices;
};

// The look of a lit surface.
struct Material {
    std::string name;
    glm::vec3 color{1.0f};
    glm::vec3 emission{0.0f};
    float shininess = 16.0f;
};

}  // namespace voxtrench::engine
