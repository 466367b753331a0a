#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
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
};

struct TextBlock {
    std::vector<GlyphQuad> quads;
    glm::vec2 size{0.0f};
    // Where the end of the text lies, for a caret: the top of the last line and its pen.
    glm::vec2 end{0.0f};
    float lineHeight = 0.0f;
};

// Lays text out in lines: breaks at line feeds, and where a line would pass `maxWidth`, after a
// space or around a Japanese character; a word longer than the line is cut where it must be.
class TextShaper {
public:
    explicit TextShaper(GlyphAtlas& atlas) : atlas_(atlas) {}

    // `fontSize` is the height of a line's em in the block's units; a `maxWidth` of 0 or less
    // never wraps.
    TextBlock Layout(std::string_view text, float fontSize, float maxWidth, engine::TextAlignment alignment);

    GlyphAtlas& Atlas() { return atlas_; }

private:
    struct Placed {
        char32_t codePoint;
        const AtlasGlyph* glyph;
    };
    using Line = std::vector<Placed>;

    std::vector<Line> BreakLines(const std::vector<char32_t>& codePoints, float scale, float maxWidth);
    static float Width(const Line& line, float scale);

    GlyphAtlas& atlas_;
};

}  // namespace voxtrench
