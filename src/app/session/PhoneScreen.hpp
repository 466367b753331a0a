#pragma once

namespace voxtrench {

struct PhoneScreen {
    int width;
    int height;
};

// The stage is laid out in a phone's screen pixels and its depths are made for such a screen, so
// a window or a page shows a phone screen of its own shape, as many pixels across as the phones
// the game is made for, whatever its own pixels are.
PhoneScreen PhoneScreenFor(int windowWidth, int windowHeight);

}  // namespace voxtrench
