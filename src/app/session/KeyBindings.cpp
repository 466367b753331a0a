/*
 * Maps a key, and for R the shift state too, to the buttons it may press in order of preference,
 * or to the panel or layer map action that InputLayer::KeyDown tries before them.
 */
#include "app/session/KeyBindings.hpp"

namespace voxtrench {

KeyAction ActionForKey(Key key, bool shift) {
    using B = GameUIButton;
    switch (key) {
        case Key::Right:
            // The second button gets its turn when the first cannot be pressed; D and A below have
            // no such fallback.
            return {{B::UP_X, B::FOLLOWING_LEVEL}};
        case Key::Left:
            return {{B::DOWN_X, B::PREVIOUS_LEVEL}};
        case Key::D:
            return {{B::UP_X}};
        case Key::A:
            return {{B::DOWN_X}};
        case Key::Up:
        case Key::W:
            return {{B::UP_Y}};
        case Key::Down:
        case Key::S:
            return {{B::DOWN_Y}};
        case Key::PageUp:
        case Key::E:
            return {{B::UP_Z}};
        case Key::PageDown:
        case Key::Q:
            return {{B::DOWN_Z}};
        case Key::Space:
            return {{B::DIG}};
        case Key::F:
            return {{B::FLAG}};
        case Key::R:
            return {{shift ? B::ROTATE_REVERSE : B::ROTATE}};
        case Key::Enter:
            return {{B::BACKGROUND}};
        case Key::Escape:
            // The true is closesPanel, tried before the button.
            return {{B::BACK_TO_TITLE}, true};
        case Key::M:
            return {{B::BGM}};
        case Key::L:
            // No buttons and no panel; the last value is switchesLayerMap.
            return {{}, false, true};
        default:
            return {};
    }
}

}  // namespace voxtrench
