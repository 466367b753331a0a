#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "backends/gles/GlyphSource.hpp"

namespace voxtrench {

// One font file, read with stb_truetype and rasterised at a fixed pixel height. The file is mapped
// rather than read: a Japanese collection runs to tens of megabytes, of which a game touches the
// tables and the few glyphs it draws.
class FontFace {
public:
    // Null when the file cannot be read or holds no font at `index`.
    static std::unique_ptr<FontFace> Load(const std::filesystem::path& path, int index, float pixelHeight);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    bool HasGlyph(std::uint32_t codePoint) const;
    // Empty bitmaps for blanks; none when the face lacks the glyph.
    std::optional<GlyphBitmap> Rasterize(std::uint32_t codePoint) const;
    float Ascent() const { return ascent_; }
    float LineHeight() const { return lineHeight_; }

private:
    struct Info;
    FontFace() = default;

    const unsigned char* data_ = nullptr;
    std::size_t size_ = 0;
    std::unique_ptr<Info> info_;
    float scale_ = 1.0f;
    float ascent_ = 0.0f;
    float lineHeight_ = 0.0f;
};

}  // namespace voxtrench
