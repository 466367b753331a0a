#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace voxtrench::engine {

// A picture made by code at start-up: straight (not premultiplied) RGBA, rows from the top.
struct Sprite {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

}  // namespace voxtrench::engine
