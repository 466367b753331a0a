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
    // Scroll: the wheel's steps, positive away from the player.
    float scroll = 0.0f;
    Key key = Key::Unknown;
    bool shift = false;
    std::uint32_t character = 0;
};

}  // namespace voxtrench
