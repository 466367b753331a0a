#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace voxtrench::engine {

struct Sprite;

// Triangles with normals, made by code at start-up.
struct Mesh {
    std::string name;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    // Picture coordinates, one per position (0, 0 the picture's top left); empty when the mesh
    // is never drawn with a picture.
    std::vector<glm::vec2> uvs;
    // A picture painted across the corners, one colour per position blended between them, lit as
    // a texture's colours are; empty for a mesh of its material's colour alone.
    std::vector<glm::vec3> colors;
    std::vector<std::uint16_t> indices;
};

// The look of a lit surface.
struct Material {
    std::string name;
    glm::vec3 color{1.0f};
    glm::vec3 emission{0.0f};
    float shininess = 16.0f;
    // Below 1 the surface is see-through, so that cells inside a cube can be seen.
    float alpha = 1.0f;
    // A picture laid over the surface along the mesh's uvs, tinted by `color`; none if null.
    const Sprite* texture = nullptr;
};

}  // namespace voxtrench::engine
