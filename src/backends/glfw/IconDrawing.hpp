#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace voxtrench {

// The game's icon as the one SVG file both builds share draws it: a rounded square tile and
// filled polygons over it, in order. Parsing only that much keeps the window free of an SVG
// library; anything else in the file is refused rather than drawn wrong.
class IconDrawing {
public:
    // Throws std::invalid_argument naming what it could not read.
    explicit IconDrawing(std::string_view svg);

    // Square RGBA rows of `size` pixels, each pixel sampled 4 by 4, the tile's corners see-through.
    std::vector<std::uint8_t> Pixels(int size) const;

private:
    using Colour = std::array<std::uint8_t, 3>;
    struct Polygon {
        std::vector<std::array<float, 2>> points;  // in units of the side
        Colour colour;
    };

    bool InTile(float x, float y) const;

    float cornerRadius_ = 0.0f;  // in units of the side
    Colour tile_{};
    std::vector<Polygon> polygons_;
};

// The text of the shared SVG file, built into the program.
extern const std::string_view kIconSvg;

}  // namespace voxtrench
