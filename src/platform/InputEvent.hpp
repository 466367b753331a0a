#pragma once

#include <cstdint>
#include <glm/vec2.hpp>

namespace voxtrench {

// What the player did since the last frame, in the order it happened. Positions are in the
// window's drawable pixels, y down from the top left.
struct InputEvent {
    enum class Kind { PointerDown, PointerUp, PointerMove, Scroll, Key, Character };
    Kind kind;
    glm::vec2 position{0.0f};
    // Scroll: the wheel's steps, positive away from the player.
    float scroll = 0.0f;
    // Key: GLFW's key code and modifier bits.
    int key = 0;
    int mods = 0;
    std::uint32_t character = 0;
};

}  // namespace voxtrench
