/*
 * Parses a small subset of SVG into a tile and a list of polygons, then rasterises them at a
 * requested size. The constructor scales lengths by the viewBox side, so the stored shapes lie in
 * a unit square and Pixels can draw them at different sizes. Parsing is strict: an unsupported
 * element or malformed value throws. Pixels tests sample points against the tile first and the
 * polygons after it, then averages the results.
 */
#include "backends/glfw/IconDrawing.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

namespace voxtrench {
namespace {

std::string_view Attribute(std::string_view element, std::string_view name) {
    // The leading space makes the whole name match, so asking for width does not find
    // stroke-width. The returned view points into the SVG text.
    const std::string key = " " + std::string(name) + "=\"";
    const auto start = element.find(key);
    if (start == std::string_view::npos) throw std::invalid_argument("icon: no " + std::string(name));
    const auto from = start + key.size();
    const auto end = element.find('"', from);
    if (end == std::string_view::npos) throw std::invalid_argument("icon: unclosed " + std::string(name));
    return element.substr(from, end - from);
}

float Number(std::string_view text) {
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed, so "12px" is refused rather than read as 12.
    if (error != std::errc() || end != text.data() + text.size()) {
        throw std::invalid_argument("icon: not a number: " + std::string(text));
    }
    return value;
}

std::array<std::uint8_t, 3> Hex(std::string_view text) {
    if (text.size() != 7 || text[0] != '#')
        throw std::invalid_argument("icon: not a #rrggbb colour: " + std::string(text));
    std::array<std::uint8_t, 3> rgb{};
    for (std::size_t c = 0; c < 3; ++c) {
        const char* first = text.data() + 1 + c * 2;
        // Each pair of digits becomes one channel, so #ff8000 gives 255, 128, 0. Checking the end
        // catches a pair whose second character is no hex digit.
        const auto [end, error] = std::from_chars(first, first + 2, rgb[c], 16);
        if (error != std::errc() || end != first + 2)
            throw std::invalid_argument("icon: not a #rrggbb colour: " + std::string(text));
    }
    return rgb;
}

// Counts the edges crossed by a ray going right from the point; an odd count means inside. At the
// centre of a square only the right-hand side is crossed, so the result is true. The list must not
// be empty, which the parser ensures by demanding three points.
bool Inside(const std::vector<std::array<float, 2>>& points, float x, float y) {
    bool inside = false;
    for (std::size_t a = 0, b = points.size() - 1; a < points.size(); b = a++) {
        const auto [xa, ya] = points[a];
        const auto [xb, yb] = points[b];
        // The first test passes only when the edge's ends lie on different sides of y, so yb - ya
        // cannot be zero in the division.
        if ((ya > y) != (yb > y) && x < (xb - xa) * (y - ya) / (yb - ya) + xa) inside = !inside;
    }
    return inside;
}

}  // namespace

IconDrawing::IconDrawing(std::string_view svg) {
    const auto open = svg.find("<svg ");
    if (open == std::string_view::npos) throw std::invalid_argument("icon: no <svg> element");
    const std::string_view root = svg.substr(open, svg.find('>', open) - open);
    const std::string_view box = Attribute(root, "viewBox");
    const std::string sideText(box.substr(box.rfind(' ') + 1));
    const float side = Number(sideText);
    // The last number is taken as the side and the whole box is rebuilt from it for comparison: "0
    // 0 64 64" passes, "0 0 64 32" does not. The side must be positive because coordinates are
    // divided by it.
    if (box != "0 0 " + sideText + " " + sideText || side <= 0.0f) {
        throw std::invalid_argument("icon: the viewBox must be a square from 0 0");
    }
    bool hasTile = false;
    for (auto at = svg.find('<', open + 1); at != std::string_view::npos; at = svg.find('<', at + 1)) {
        if (svg.substr(at, 4) == "<!--") {
            // Jumping to the comment's end keeps any markup inside it from being read as elements.
            at = svg.find("-->", at);
            if (at == std::string_view::npos) throw std::invalid_argument("icon: unclosed comment");
            continue;
        }
        const auto close = svg.find('>', at);
        if (close == std::string_view::npos) throw std::invalid_argument("icon: unclosed element");
        const std::string_view element = svg.substr(at, close - at);
        // Order matters: a second rect, or a polygon before the tile, falls through to the refusal
        // at the end of the chain.
        if (element.starts_with("<rect ") && !hasTile) {
            if (Number(Attribute(element, "width")) != side || Number(Attribute(element, "height")) != side) {
                throw std::invalid_argument("icon: the tile must fill the viewBox");
            }
            cornerRadius_ = Number(Attribute(element, "rx")) / side;
            tile_ = Hex(Attribute(element, "fill"));
            hasTile = true;
        } else if (element.starts_with("<polygon ") && hasTile) {
            Polygon polygon{{}, Hex(Attribute(element, "fill"))};
            std::string_view rest = Attribute(element, "points");
            while (!rest.empty()) {
                // Points are parted by exactly one space, since a second would yield an empty
                // point with no comma. From "0,0 64,0" the first pass removes four characters and
                // leaves "64,0"; the next empties the view.
                const auto pointEnd = std::min(rest.find(' '), rest.size());
                const std::string_view point = rest.substr(0, pointEnd);
                const auto comma = point.find(',');
                if (comma == std::string_view::npos) throw std::invalid_argument("icon: a point without a comma");
                polygon.points.push_back(
                    {Number(point.substr(0, comma)) / side, Number(point.substr(comma + 1)) / side});
                rest.remove_prefix(std::min(pointEnd + 1, rest.size()));
            }
            if (polygon.points.size() < 3) throw std::invalid_argument("icon: a polygon of fewer than 3 points");
            polygons_.push_back(std::move(polygon));
        } else if (!element.starts_with("</svg")) {
            throw std::invalid_argument("icon: cannot draw " + std::string(element.substr(0, element.find(' '))));
        }
    }
    if (!hasTile) throw std::invalid_argument("icon: no tile");
}

// Measures how far the point lies outside the square inset by the radius; along straight edges one
// distance is zero. With r = 0.2, the point (0.05, 0.05) gives 0.045 against 0.04 and is outside,
// while (0.05, 0.5) gives 0.0225 and is inside.
bool IconDrawing::InTile(float x, float y) const {
    const float r = cornerRadius_;
    const float dx = std::max({r - x, x - (1.0f - r), 0.0f});
    const float dy = std::max({r - y, y - (1.0f - r), 0.0f});
    return dx * dx + dy * dy <= r * r;
}

std::vector<std::uint8_t> IconDrawing::Pixels(int size) const {
    constexpr int kSamples = 4;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4);
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            std::array<int, 3> sum{};
            int covered = 0;
            for (int s = 0; s < kSamples * kSamples; ++s) {
                // Samples sit at the centres of a 4 by 4 grid within the pixel: s = 6 is column 2,
                // row 1, at offsets 0.625 and 0.375.
                const float x = (px + (s % kSamples + 0.5f) / kSamples) / size;
                const float y = (py + (s / kSamples + 0.5f) / kSamples) / size;
                if (!InTile(x, y)) continue;
                Colour colour = tile_;
                // Later polygons overwrite earlier ones, giving SVG's painting order. Samples
                // outside the tile were skipped already, so polygons are clipped to it.
                for (const Polygon& polygon : polygons_) {
                    if (Inside(polygon.points, x, y)) colour = polygon.colour;
                }
                for (int c = 0; c < 3; ++c)
                    sum[c] += colour[c];
                ++covered;
            }
            std::uint8_t* pixel = &rgba[(static_cast<std::size_t>(py) * size + px) * 4];
            // Colour is averaged over covered samples only, so edges do not darken and alpha alone
            // carries the coverage. Four covered samples of 200 give 800 / 4 = 200 with alpha 64.
            // A pixel with none covered stays zero, avoiding a division by zero.
            for (int c = 0; c < 3; ++c)
                pixel[c] = covered ? static_cast<std::uint8_t>(std::lround(double(sum[c]) / covered)) : 0;
            pixel[3] = static_cast<std::uint8_t>(std::lround(255.0 * covered / (kSamples * kSamples)));
        }
    }
    return rgba;
}

}  // namespace voxtrench
