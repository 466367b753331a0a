#pragma once

#include <cstdint>
#include <glm/vec2.hpp>

namespace voxtrench {

// The keys the game has a use for, by where they sit on the keyboard, whatever its layout.
enum class Key {
    Unknown,
    Left,
    Right,
    Up,
    Down,
    PageUp,
    PageDown,
    Space,
    Enter,
    Escape,
    Tab,
    Backspace,
    A,
    D,
    E,
    F,
    L,
    M,
    Q,
    R,
    S,
    W
};

// What the player did since the last frame, in the order it happened, in the game's own terms:
// each window or page turns its events into these. Positions are in the drawable pixels, y down
// from the top left.
struct InputEvent {
    enum class Kind { PointerDown, PointerUp, PointerMove, Scroll, Key, Character };
    Kind kind;
    glm::vec2 position{0.0f};
    // PointerDown and PointerUp: the mouse's right button rather than a finger or the left one.
    bool secondary = false;
    // Scroll: the wheel's steps, positive away from the player.
    float scroll = 0.0f;
    Key key = Key::Unknown;
    bool shift = false;
    std::uint32_t character = 0;
};

}  // namespace voxtrench
