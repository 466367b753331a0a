#pragma once

#include <compare>
#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>
#include <string_view>
#include <vector>

namespace voxtrench {

// A glyph drawn as a signed distance field: 128 on the outline, more inside, so that one
// rasterisation serves every size the game asks for. An emoji is a picture in its own colours
// instead, which no text colour tints.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    // From the pen on the baseline to the bitmap's top left, y down, in pixels at the source's size.
    float offsetX = 0;
    float offsetY = 0;
    float advance = 0;
    std::vector<std::uint8_t> distances;
    // For a picture in colour, in place of the field: four bytes a pixel, red, green, blue and
    // coverage, not premultiplied.
    std::vector<std::uint8_t> colours;

    bool Coloured() const { return !colours.empty(); }
};

// Which picture a shaped glyph is: a glyph of one of the source's fonts, or whatever else the
// source draws as a piece. A key of no font stands for a character nothing can draw.
struct GlyphKey {
    static constexpr std::uint32_t kNoFont = UINT32_MAX;
    std::uint32_t font = kNoFont;
    std::uint32_t glyph = 0;

    bool Missing() const { return font == kNoFont; }
    auto operator<=>(const GlyphKey&) const = default;
};

// One glyph of a shaped line, in the order the line is drawn, left to right.
struct ShapedGlyph {
    GlyphKey key;
    // In pixels at the source's size; a missing glyph's is left to the atlas's box.
    float advance = 0.0f;
    // From the pen, y down: where a mark sits over its letter.
    glm::vec2 offset{0.0f};
};

// A line's glyphs, and whether it reads right to left, which puts its end on the left.
struct ShapedLine {
    std::vector<ShapedGlyph> glyphs;
    bool rightToLeft = false;
};

// Where the glyph atlas gets its glyphs: the system's font files on a desktop, the browser's own
// text drawing on the web.
class GlyphSource {
public:
    // The pixel height every glyph is rasterised at.
    static constexpr float kPixelHeight = 40.0f;
    // The distance field's pixels beyond the outline.
    static constexpr int kPadding = 5;
    // How far a text's rim reaches out of its glyphs, in distance-field units (0.5 is the edge, 0
    // the padding's end): about three pixels of the field, a fourteenth of the glyphs' height.
    static constexpr float kOutlineReach = 0.28f;

    virtual ~GlyphSource() = default;
    // The glyphs that draw one line of text, joined as its script joins and in the order of its
    // directions, the line's own taken from its first letter that has one.
    virtual ShapedLine Shape(std::u32string_view line) = 0;
    // Empty bitmaps for blanks; none when nothing can draw the glyph.
    virtual std::optional<GlyphBitmap> Rasterize(GlyphKey key) = 0;
    // The metrics that set the lines, in pixels at kPixelHeight.
    virtual float Ascent() const = 0;
    virtual float LineHeight() const = 0;
};

}  // namespace voxtrench
