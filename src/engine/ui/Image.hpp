#pragma once

#include <glm/vec4.hpp>

#include "engine/Component.hpp"
#include "engine/Sprite.hpp"

namespace voxtrench::engine {

// A tinted picture (or a plain colour without one) filling its node's rectangle.
class Image final : public CopyableComponent<Image> {
public:
    glm::vec4 color{1.0f};
    const Sprite* sprite = nullptr;
    // Whether presses stop here; the press then goes to the nearest button at or above it. A
    // button's own picture stops presses either way, and without this it clicks nothing.
    bool acceptsTouches = true;
    // Rounded corners in canvas pixels, for the game's flat buttons.
    float cornerRadius = 0.0f;
};

}  // namespace voxtrench::engine
