#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "backends/gles/GlyphAtlas.hpp"
#include "engine/ui/TextLabel.hpp"

namespace voxtrench {

// One glyph's rectangle in a laid-out block, y down from the block's top left, and its place in
// the atlas.
struct GlyphQuad {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
    // A picture in its own colours, drawn as it is rather than as a field in the text's colour.
    bool coloured = false;
};

struct TextBlock {
    std::vector<GlyphQuad> quads;
    glm::vec2 size{0.0f};
    // Where the end of the text lies, for a caret: the top of the last line and where its last
    // character ends, on the left of a line that reads right to left.
    glm::vec2 end{0.0f};
    // Whether the last line reads right to left, so that what is typed next shows left of `end`.
    bool endsRightToLeft = false;
    float lineHeight = 0.0f;
};

// Lays text out in lines: breaks at line feeds, and where a line would pass `maxWidth`, after a
// space or around a Japanese character; a word longer than the line is cut where it must be. Each
// line is shaped whole by the glyph source, so that its letters join and its directions read in
// their order.
class TextShaper {
public:
    TextShaper(GlyphSource& source, GlyphAtlas& atlas) : source_(source), atlas_(atlas) {}

    // `fontSize` is the height of a line's em in the block's units; a `maxWidth` of 0 or less
    // never wraps.
    TextBlock Layout(std::string_view text, float fontSize, float maxWidth, engine::TextAlignment alignment);

    GlyphAtlas& Atlas() { return atlas_; }

private:
    // Good until the next call, which may forget every text shaped so far.
    const ShapedLine& ShapeOf(std::u32string_view text);
    float Advance(const ShapedGlyph& glyph) const;
    float Width(std::u32string_view text);
    std::vector<std::u32string> BreakLines(std::u32string_view text, float maxWidth);
    void Wrap(std::u32string_view paragraph, float maxWidth, std::vector<std::u32string>& lines);

    GlyphSource& source_;
    GlyphAtlas& atlas_;
    // Every text is laid out again each frame, while its shape stays.
    std::map<std::u32string, ShapedLine, std::less<>> shaped_;
};

}  // namespace voxtrench
