#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "backends/gles/GlyphSource.hpp"

struct hb_font_t;
struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace voxtrench {

// One font file, shaped with HarfBuzz, read with stb_truetype and rasterised at a fixed pixel
// height. The file is mapped rather than read: a Japanese collection runs to tens of megabytes, of
// which a game touches the tables and the few glyphs it draws. A font of colour glyphs (an emoji
// font's bitmaps or layers) is drawn by FreeType, which stb_truetype cannot.
class FontFace {
public:
    // Null when the file cannot be read or holds no font at `index`.
    static std::unique_ptr<FontFace> Load(const std::filesystem::path& path, int index, float pixelHeight);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // The face's number for the glyph of `codePoint`; 0 when it has none.
    std::uint32_t GlyphIndex(std::uint32_t codePoint) const;
    bool HasGlyph(std::uint32_t codePoint) const { return GlyphIndex(codePoint) != 0; }
    // Whether the face draws its glyphs in their own colours.
    bool Coloured() const { return colour_ != nullptr; }
    // The glyphs of `length` characters of `line` from `start`, all of one direction, appended in
    // the order they are drawn, left to right, keyed as the face numbered `font`. The rest of the
    // line is there for the letters at the ends to join as they do within it.
    void Shape(std::u32string_view line, std::size_t start, std::size_t length, bool rightToLeft, std::uint32_t font,
               std::vector<ShapedGlyph>& glyphs) const;
    // Empty bitmaps for blanks; none for glyph 0, the face's sign of a missing one.
    std::optional<GlyphBitmap> Rasterize(std::uint32_t glyph) const;
    // A glyph in its colours, at the face's pixel height; none when the face has no colour for it.
    std::optional<GlyphBitmap> RasterizeInColour(std::uint32_t glyph) const;
    float Ascent() const { return ascent_; }
    float LineHeight() const { return lineHeight_; }

private:
    struct Info;
    FontFace() = default;
    float Advance(std::uint32_t glyph) const;

    const unsigned char* data_ = nullptr;
    std::size_t size_ = 0;
    std::unique_ptr<Info> info_;
    hb_font_t* shaper_ = nullptr;
    FT_LibraryRec_* freetype_ = nullptr;
    FT_FaceRec_* colour_ = nullptr;
    bool outlines_ = false;
    float scale_ = 1.0f;
    float ascent_ = 0.0f;
    float lineHeight_ = 0.0f;
};

}  // namespace voxtrench
