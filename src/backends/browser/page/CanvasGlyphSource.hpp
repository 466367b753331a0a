#pragma once

#include <map>
#include <string>
#include <vector>

#include "backends/gles/GlyphSource.hpp"

namespace voxtrench {

// Glyphs drawn by the browser's own 2D canvas with the system's fonts, so that every script and
// emoji the phone can show, the game shows too. A line whose characters look the same drawn one
// by one, as Latin or Japanese text does, is drawn a character at a time, each kept for every text
// that has it; any other line is drawn whole, for the browser to join its letters and order its
// directions. The canvas gives coverage; the atlas wants a distance field, made from it.
class CanvasGlyphSource final : public GlyphSource {
public:
    CanvasGlyphSource();

    ShapedLine Shape(std::u32string_view line) override;
    std::optional<GlyphBitmap> Rasterize(GlyphKey key) override;
    float Ascent() const override { return ascent_; }
    float LineHeight() const override { return lineHeight_; }

private:
    // What a key's font says its glyph number is: a character, or a line drawn whole.
    enum Piece : std::uint32_t { kCharacter, kLine };

    float ascent_ = kPixelHeight * 0.8f;
    float lineHeight_ = kPixelHeight * 1.2f;
    std::map<char32_t, float> advances_;
    // The lines drawn whole, by their number in a key.
    std::vector<std::string> lines_;
    std::map<std::string, std::uint32_t, std::less<>> lineNumbers_;
};

}  // namespace voxtrench
