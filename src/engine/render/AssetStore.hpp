#pragma once

#include <deque>
#include <utility>

#include "engine/Component.hpp"
#include "engine/Sprite.hpp"
#include "engine/render/Mesh.hpp"

namespace voxtrench::engine {

// Keeps the meshes, materials and pictures that a scene makes at start-up for as long as the
// scene lives. Renderers point into it, so nothing it holds ever moves.
class AssetStore final : public Component {
public:
    Mesh& Add(Mesh mesh) { return meshes_.emplace_back(std::move(mesh)); }
    Material& Add(Material material) { return materials_.emplace_back(std::move(material)); }
    Sprite& Add(Sprite sprite) { return sprites_.emplace_back(std::move(sprite)); }

private:
    std::deque<Mesh> meshes_;
    std::deque<Material> materials_;
    std::deque<Sprite> sprites_;
};

}  // namespace voxtrench::engine
