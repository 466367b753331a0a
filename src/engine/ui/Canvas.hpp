#pragma once

#include <glm/vec2.hpp>

#include "engine/Component.hpp"

namespace voxtrench::engine {

// The root of a UI tree: its rectangle is the whole screen, in screen pixels. Canvases draw in
// the order of their sortOrder, and the top-most one takes presses first.
class Canvas final : public Component {
public:
    int sortOrder = 0;
    glm::vec2 size{1080.0f, 1920.0f};
};

}  // namespace voxtrench::engine
