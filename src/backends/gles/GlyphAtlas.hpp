#pragma once

#include <cstdint>
#include <cstdlib>
#include <glm/vec2.hpp>
#include <map>
#include <memory>

#include "backends/gles/GlyphSource.hpp"

namespace voxtrench {

// Where a glyph lies in the atlas and how it sits on the line, in pixels at the library's size.
struct AtlasGlyph {
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
    glm::vec2 size{0.0f};
    glm::vec2 offset{0.0f};
    float advance = 0.0f;
    bool coloured = false;
};

// One picture holding every glyph drawn so far, packed in shelves: a field is white with the field
// in its alpha, so that a text's colour tints it, and an emoji keeps its own colours. A character that no font
// has is drawn as a hollow box, and so is a glyph that finds the atlas full; the next frame starts
// on an empty atlas, and the glyphs it still shows come back.
class GlyphAtlas {
public:
    // Room for some six hundred glyphs: the Latin ones, the Japanese of the rules and what a
    // player types, in half the memory of a square of the same width.
    static constexpr int kWidth = 2048;
    static constexpr int kHeight = 1024;

    explicit GlyphAtlas(GlyphSource& source);

    const AtlasGlyph& Glyph(GlyphKey key);
    // Empties the atlas when it ran out of room since the last frame; call before a frame's text.
    void BeginFrame();
    const AtlasGlyph& MissingGlyph() const { return box_; }
    float Ascent() const { return source_.Ascent(); }
    float LineHeight() const { return source_.LineHeight(); }

    // Four bytes a texel: red, green, blue, alpha.
    static constexpr int kTexelBytes = 4;
    const std::uint8_t* Pixels() const { return pixels_.get(); }
    // Rows changed since the last upload, [first, last); empty when nothing changed.
    std::pair<int, int> DirtyRows() const { return {dirtyFirst_, dirtyLast_}; }
    void MarkUploaded();

private:
    bool Place(const GlyphBitmap& bitmap, AtlasGlyph& glyph);

    struct Free {
        void operator()(std::uint8_t* pixels) const { std::free(pixels); }
    };

    GlyphSource& source_;
    // Zeroed by the allocator rather than written: the rows no glyph reaches stay untouched pages
    // that cost no memory.
    std::unique_ptr<std::uint8_t, Free> pixels_;
    std::map<GlyphKey, AtlasGlyph> glyphs_;
    AtlasGlyph box_;
    int shelfX_ = 0;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
    int dirtyFirst_ = 0;
    int dirtyLast_ = 0;
    bool full_ = false;
};

}  // namespace voxtrench
