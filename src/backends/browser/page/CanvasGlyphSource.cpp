#include "backends/browser/page/CanvasGlyphSource.hpp"

#include <emscripten/emscripten.h>

#include <cstdlib>

#include "backends/browser/CoverageDistanceField.hpp"

// The font is sized so that its ascent and descent together span `pixelHeight`, as the desktop's
// fonts are; metrics[0..1] get the line's ascent and height.
// clang-format off
EM_JS(void, voxtrench_glyph_font, (float pixelHeight, float* metrics), {
    var context = document.createElement("canvas").getContext("2d", { willReadFrequently: true });
    var family = "system-ui, -apple-system, 'Segoe UI', Roboto, 'Noto Sans', 'Noto Sans CJK JP', sans-serif";
    context.font = "100px " + family;
    var probe = context.measureText("Mg");
    var ascent = probe.fontBoundingBoxAscent || probe.actualBoundingBoxAscent || 80;
    var descent = probe.fontBoundingBoxDescent || probe.actualBoundingBoxDescent || 20;
    var size = 100 * pixelHeight / (ascent + descent);
    voxtrenchGlyphs = { context: context, font: size.toFixed(2) + "px " + family };
    voxtrenchGlyphs.prepare = function () {
        context.font = voxtrenchGlyphs.font;
        context.fillStyle = "#fff";
        context.textBaseline = "alphabetic";
    };
    voxtrenchGlyphs.prepare();
    HEAPF32[metrics >> 2] = ascent * size / 100;
    HEAPF32[(metrics >> 2) + 1] = pixelHeight;
});

// Draws one character; metrics[0..4] get width, height, the offsets from the pen to the top left
// and the advance. Returns the coverage (width * height bytes, freed by the caller), or 0 when the
// character leaves no mark.
EM_JS(unsigned char*, voxtrench_glyph_draw, (int codePoint, int padding, float* metrics), {
    var glyphs = voxtrenchGlyphs;
    var context = glyphs.context;
    var text = String.fromCodePoint(codePoint);
    var measured = context.measureText(text);
    var left = Math.floor(-measured.actualBoundingBoxLeft);
    var right = Math.ceil(measured.actualBoundingBoxRight);
    var top = Math.ceil(measured.actualBoundingBoxAscent);
    var bottom = Math.ceil(measured.actualBoundingBoxDescent);
    var m = metrics >> 2;
    HEAPF32[m + 4] = measured.width;
    if (!(right > left) || !(top + bottom > 0)) {
        HEAPF32[m] = 0;
        HEAPF32[m + 1] = 0;
        return 0;
    }
    var width = right - left + 2 * padding;
    var height = top + bottom + 2 * padding;
    // The canvas only grows: most glyphs are drawn without making its pixels anew, and growing
    // resets what the context was set to.
    var canvas = context.canvas;
    if (canvas.width < width || canvas.height < height) {
        canvas.width = Math.max(canvas.width, width);
        canvas.height = Math.max(canvas.height, height);
        glyphs.prepare();
    } else {
        context.clearRect(0, 0, width, height);
    }
    context.fillText(text, padding - left, padding + top);
    var pixels = context.getImageData(0, 0, width, height).data;
    var coverage = _malloc(width * height);
    for (var i = 0; i < width * height; ++i) HEAPU8[coverage + i] = pixels[4 * i + 3];
    HEAPF32[m] = width;
    HEAPF32[m + 1] = height;
    HEAPF32[m + 2] = left - padding;
    HEAPF32[m + 3] = -(top + padding);
    return coverage;
});
// clang-format on

namespace voxtrench {

CanvasGlyphSource::CanvasGlyphSource() {
    float metrics[2] = {ascent_, lineHeight_};
    voxtrench_glyph_font(kPixelHeight, metrics);
    ascent_ = metrics[0];
    lineHeight_ = metrics[1];
}

std::optional<GlyphBitmap> CanvasGlyphSource::Rasterize(std::uint32_t codePoint) {
    float metrics[5] = {};
    unsigned char* coverage = voxtrench_glyph_draw(static_cast<int>(codePoint), kPadding, metrics);
    GlyphBitmap bitmap;
    bitmap.advance = metrics[4];
    if (coverage == nullptr) return bitmap;
    bitmap.width = static_cast<int>(metrics[0]);
    bitmap.height = static_cast<int>(metrics[1]);
    bitmap.offsetX = metrics[2];
    bitmap.offsetY = metrics[3];
    const std::vector<std::uint8_t> covered(coverage,
                                            coverage + static_cast<std::ptrdiff_t>(bitmap.width) * bitmap.height);
    std::free(coverage);
    bitmap.distances = DistanceFieldOf(covered, bitmap.width, bitmap.height);
    return bitmap;
}

}  // namespace voxtrench
