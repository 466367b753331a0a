#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace voxtrench {

// A glyph drawn as a signed distance field: 128 on the outline, more inside, so that one
// rasterisation serves every size the game asks for.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    // From the pen on the baseline to the bitmap's top left, y down, in pixels at the source's size.
    float offsetX = 0;
    float offsetY = 0;
    float advance = 0;
    std::vector<std::uint8_t> distances;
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
    // Empty bitmaps for blanks; none when nothing can draw the character.
    virtual std::optional<GlyphBitmap> Rasterize(std::uint32_t codePoint) = 0;
    // The metrics that set the lines, in pixels at kPixelHeight.
    virtual float Ascent() const = 0;
    virtual float LineHeight() const = 0;
};

}  // namespace voxtrench
