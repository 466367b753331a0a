#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace voxtrench {

// The window's icon: the game's one drawing, data/voxtrench.svg, as rsvg-convert turned it into a
// PNG of kSize pixels at build, built into the program.
struct WindowIcon {
    // Large enough for a task switcher; the system scales it down for a title bar.
    static constexpr int kSize = 64;

    // kSize square RGBA rows. Throws std::runtime_error if the built-in PNG cannot be read.
    static std::vector<std::uint8_t> Pixels();
};

// The PNG's bytes, written at build.
extern const std::span<const std::uint8_t> kWindowIconPng;

}  // namespace voxtrench
