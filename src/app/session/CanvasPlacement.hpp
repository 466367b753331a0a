#pragma once

namespace voxtrench {

// Where the game's canvas lies in the window or page its events come from: its rectangle in the
// window's drawable pixels, y up from the bottom left as it is drawn, and the window's height, to
// turn the events' y, which runs down, over.
struct CanvasPlacement {
    int x = 0;
    int y = 0;
    int width = 1;
    int height = 1;
    int windowHeight = 1;
};

}  // namespace voxtrench
