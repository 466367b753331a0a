/*
 * Builds simple meshes centred on the origin: a box and a plane put together from quads, and a
 * ball from a grid of rings and segments. All of them share one winding rule, by which a
 * triangle's cross product points out along its normals, and fill one normal and one uv per
 * position.
 */
#include "engine/render/Shapes.hpp"

#include <array>
#include <cmath>
#include <cstdint>
#include <glm/geometric.hpp>
#include <numbers>

namespace voxtrench::engine {
namespace {

// Indices have 16 bits, so a mesh can address at most 65536 positions; beyond that the cast would
// wrap round.
std::uint16_t NextIndex(const Mesh& mesh) {
    return static_cast<std::uint16_t>(mesh.positions.size());
}

// Appends a quad from its corners at the picture's bottom left, bottom right, top right and top
// left, wound so that (b - a) x (c - a) of each triangle points along `normal`.
void AddQuad(Mesh& mesh, const std::array<glm::vec3, 4>& corners, const glm::vec3& normal) {
    constexpr std::array<glm::vec2, 4> kUvs{glm::vec2(0, 1), glm::vec2(1, 1), glm::vec2(1, 0), glm::vec2(0, 0)};
    constexpr std::array<int, 6> kAlong{0, 1, 2, 0, 2, 3};
    constexpr std::array<int, 6> kAgainst{0, 2, 1, 0, 3, 2};
    const glm::vec3 facing = glm::cross(corners[1] - corners[0], corners[2] - corners[0]);
    // Read before the corners are pushed, since the offsets below count from the quad's first
    // corner.
    const std::uint16_t first = NextIndex(mesh);
    for (std::size_t i = 0; i < corners.size(); ++i) {
        mesh.positions.push_back(corners[i]);
        mesh.normals.push_back(normal);
        mesh.uvs.push_back(kUvs[i]);
    }
    // The corners may come in either turning direction. On a box's +X side their cross product
    // agrees with the normal and kAlong is used; on the -X side it opposes it, so kAgainst swaps
    // two corners of each triangle.
    for (const int offset : glm::dot(facing, normal) > 0.0f ? kAlong : kAgainst) {
        mesh.indices.push_back(static_cast<std::uint16_t>(first + offset));
    }
}

}  // namespace

// A cube of side 1. Each face has four corners of its own, 24 in all, because a shared corner
// could hold only one normal and the edges would look rounded.
Mesh MakeBox(std::string name) {
    Mesh mesh;
    mesh.name = std::move(name);
    constexpr float h = 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (const float side : {-1.0f, 1.0f}) {
            glm::vec3 normal(0.0f);
            normal[axis] = side;
            glm::vec3 u(0.0f);
            glm::vec3 v(0.0f);
            u[(axis + 1) % 3] = h;
            v[(axis + 2) % 3] = h;
            const glm::vec3 centre = normal * h;
            AddQuad(mesh, {centre - u - v, centre + u - v, centre + u + v, centre - u + v}, normal);
        }
    }
    return mesh;
}

// A ball of diameter 1. Rings and segments must be at least 1, as both are divisors, and (rings +
// 1) * (segments + 1) positions must fit 16-bit indices.
Mesh MakeBall(std::string name, int rings, int segments) {
    Mesh mesh;
    mesh.name = std::move(name);
    constexpr float kRadius = 0.5f;
    for (int ring = 0; ring <= rings; ++ring) {
        const float polar = std::numbers::pi_v<float> * static_cast<float>(ring) / static_cast<float>(rings);
        // The last segment repeats the first one's place so that u can reach 1 there; sharing
        // positions would squeeze the whole picture backwards into the final strip.
        for (int segment = 0; segment <= segments; ++segment) {
            const float around =
                2.0f * std::numbers::pi_v<float> * static_cast<float>(segment) / static_cast<float>(segments);
            const glm::vec3 normal(std::sin(polar) * std::cos(around), std::cos(polar),
                                   std::sin(polar) * std::sin(around));
            mesh.positions.push_back(normal * kRadius);
            mesh.normals.push_back(normal);
            mesh.uvs.emplace_back(static_cast<float>(segment) / static_cast<float>(segments),
                                  static_cast<float>(ring) / static_cast<float>(rings));
        }
    }
    const int stride = segments + 1;
    for (int ring = 0; ring < rings; ++ring) {
        for (int segment = 0; segment < segments; ++segment) {
            const int a = ring * stride + segment;
            const int b = a + stride;
            // With 4 segments the stride is 5, so ring 1, segment 2 gives a = 7 and b = 12, and
            // the triangles 7, 8, 12 and 8, 13, 12. At each pole one of the two has no area.
            for (const int index : {a, a + 1, b, a + 1, b + 1, b}) {
                mesh.indices.push_back(static_cast<std::uint16_t>(index));
            }
        }
    }
    return mesh;
}

// Lies flat facing +Y, with the picture's top towards +Z.
Mesh MakePlane(std::string name, float size) {
    Mesh mesh;
    mesh.name = std::move(name);
    const float h = size * 0.5f;
    AddQuad(mesh, {glm::vec3(-h, 0, -h), glm::vec3(h, 0, -h), glm::vec3(h, 0, h), glm::vec3(-h, 0, h)},
            glm::vec3(0, 1, 0));
    return mesh;
}

}  // namespace voxtrench::engine
