#pragma once

#include <glm/vec4.hpp>
#include <string>

#include "engine/Component.hpp"
#include "engine/Sprite.hpp"
#include "engine/render/Mesh.hpp"

namespace voxtrench::engine {

// A mesh drawn at its node with a material.
class MeshRenderer final : public CopyableComponent<MeshRenderer> {
public:
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
};

// A flat picture in the 3D world, facing along the node's -Z, one unit per pixel of `size`.
class SpriteRenderer final : public CopyableComponent<SpriteRenderer> {
public:
    const Sprite* sprite = nullptr;
    glm::vec4 color{1.0f};
    float size = 1.0f;
};

// Text standing in the 3D world.
class TextMesh final : public CopyableComponent<TextMesh> {
public:
    std::string text;
    glm::vec4 color{1.0f};
    float size = 1.0f;
    // A rim of this colour around every glyph, fading with the text; none while its alpha is 0.
    glm::vec4 outline{0.0f};
};

// The light that wanders over the stage.
class SpotLight final : public Component {
public:
    glm::vec3 color{1.0f};
    float intensity = 1.0f;
    float coneDegrees = 40.0f;
};

// The camera: perspective, looking along +Z, with a vertical field of view.
class Camera final : public Component {
public:
    float fieldOfViewDegrees = 60.0f;
    float ambient = 0.35f;
};

}  // namespace voxtrench::engine
