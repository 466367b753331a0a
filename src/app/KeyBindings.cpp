/*
 * Maps a GLFW key to the buttons it may stand for, in order of preference; DesktopInput presses
 * the first of them that it can. A key without a binding gives an empty action.
 */
#include "app/KeyBindings.hpp"

#include <GLFW/glfw3.h>

namespace voxtrench {

KeyAction ActionForKey(int key, int mods) {
    using B = GameUIButton;
    const bool shift = (mods & GLFW_MOD_SHIFT) != 0;
    switch (key) {
        case GLFW_KEY_RIGHT:
            // One arrow serves two screens: if UP_X cannot be pressed, FOLLOWING_LEVEL is tried.
            return {{B::UP_X, B::FOLLOWING_LEVEL}};
        case GLFW_KEY_LEFT:
            return {{B::DOWN_X, B::PREVIOUS_LEVEL}};
        case GLFW_KEY_D:
            return {{B::UP_X}};
        case GLFW_KEY_A:
            return {{B::DOWN_X}};
        case GLFW_KEY_UP:
        case GLFW_KEY_W:
            return {{B::UP_Y}};
        case GLFW_KEY_DOWN:
        case GLFW_KEY_S:
            return {{B::DOWN_Y}};
        case GLFW_KEY_PAGE_UP:
        case GLFW_KEY_E:
            return {{B::UP_Z}};
        case GLFW_KEY_PAGE_DOWN:
        case GLFW_KEY_Q:
            return {{B::DOWN_Z}};
        case GLFW_KEY_SPACE:
            return {{B::DIG}};
        case GLFW_KEY_F:
            return {{B::FLAG}};
        case GLFW_KEY_R:
            // Shift is the only modifier looked at; others change nothing.
            return {{shift ? B::ROTATE_REVERSE : B::ROTATE}};
        case GLFW_KEY_ENTER:
        case GLFW_KEY_KP_ENTER:
            return {{B::BACKGROUND}};
        case GLFW_KEY_ESCAPE:
            // The flag makes Escape close an open panel first, and go back to the title only when
            // none could be closed.
            return {{B::BACK_TO_TITLE}, true};
        case GLFW_KEY_M:
            return {{B::BGM}};
        default:
            return {};
    }
}

}  // namespace voxtrench
