#pragma once

#include <vector>

#include "core/GameEnum.hpp"
#include "platform/InputEvent.hpp"

namespace voxtrench {

// What a key does: the first of `buttons` that is on screen is pressed. Escape first closes the
// panel that is open, if one is.
struct KeyAction {
    std::vector<GameUIButton> buttons;
    bool closesPanel = false;
    // The layer map's switch, which carries no GameUIButton.
    bool switchesLayerMap = false;
};

// The keyboard's twin of the buttons:
//   arrows, Page Up/Down, or W A S D Q E   the six cursor buttons (Left/Right: the level on the title)
//   Space DIG, F FLAG, R ROTATE, Shift+R ROTATE_REVERSE, Enter the background tap,
//   Esc the open panel or BACK_TO_TITLE, M the music switch, L the layer map's switch.
// InputLayer takes Tab, Enter on a focused button, and the arrow and Page keys of an open panel
// (they scroll it) before these. The rules panel lists the keys: keep it in step.
KeyAction ActionForKey(Key key, bool shift);

}  // namespace voxtrench
