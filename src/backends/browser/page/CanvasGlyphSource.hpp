#pragma once

#include "backends/gles/GlyphSource.hpp"

namespace voxtrench {

// Glyphs drawn by the browser's own 2D canvas with the system's fonts, so that every script and
// emoji the phone can show, the game shows too. The canvas gives coverage; the atlas wants a
// distance field, made from it.
class CanvasGlyphSource final : public GlyphSource {
public:
    CanvasGlyphSource();

    std::optional<GlyphBitmap> Rasterize(std::uint32_t codePoint) override;
    float Ascent() const override { return ascent_; }
    float LineHeight() const override { return lineHeight_; }

private:
    float ascent_ = kPixelHeight * 0.8f;
    float lineHeight_ = kPixelHeight * 1.2f;
};

}  // namespace voxtrench
