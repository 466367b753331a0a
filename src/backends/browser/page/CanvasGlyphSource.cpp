#include "backends/browser/page/CanvasGlyphSource.hpp"

#include <emscripten/emscripten.h>

#include <cstdlib>

#include "backends/browser/CoverageDistanceField.hpp"
#include "engine/Utf8.hpp"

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
    // A text of emoji alone asks for the colour emoji fonts first, since a text font may have some
    // emoji in one colour.
    var emoji = size.toFixed(2) + "px 'Noto Color Emoji', 'Apple Color Emoji', 'Segoe UI Emoji', " + family;
    var onlyEmoji = new RegExp("^[\\\\p{Extended_Pictographic}\\\\p{Emoji_Modifier}\\\\p{RI}\\\\u200d\\\\ufe0f" +
                               "\\\\u{e0020}-\\\\u{e007f}]+$", "u");
    voxtrenchGlyphs.use = function (text) {
        context.font = onlyEmoji.test(text) ? emoji : voxtrenchGlyphs.font;
    };
    voxtrenchGlyphs.prepare = function () {
        context.font = voxtrenchGlyphs.font;
        context.fillStyle = "#fff";
        context.textBaseline = "alphabetic";
    };
    voxtrenchGlyphs.prepare();
    voxtrenchGlyphs.isolate = function (text) {
        return String.fromCodePoint(0x2068) + text + String.fromCodePoint(0x2069);
    };
    HEAPF32[metrics >> 2] = ascent * size / 100;
    HEAPF32[(metrics >> 2) + 1] = pixelHeight;
});

// Whether a text must be drawn whole to look right: any letter of a script that joins, reorders
// or reads right to left, a mark, a direction control, an emoji's modifier or a flag's letter.
// The text goes in an isolate of its own, so that its direction is its first letter's, as on the
// desktop.
EM_JS(int, voxtrench_text_whole, (const char* utf8), {
    var glyphs = voxtrenchGlyphs;
    if (!glyphs.alone) {
        glyphs.alone = new RegExp("^[\\\\p{scx=Zyyy}\\\\p{scx=Latn}\\\\p{scx=Grek}\\\\p{scx=Cyrl}" +
                                  "\\\\p{scx=Hani}\\\\p{scx=Hira}\\\\p{scx=Kana}]*$", "u");
        glyphs.joined = new RegExp("[\\\\p{M}\\\\p{Bidi_C}\\\\p{Emoji_Modifier}\\\\p{RI}]", "u");
    }
    var text = UTF8ToString(utf8);
    return !glyphs.alone.test(text) || glyphs.joined.test(text) ? 1 : 0;
});

EM_JS(float, voxtrench_text_width, (const char* utf8), {
    var text = UTF8ToString(utf8);
    voxtrenchGlyphs.use(text);
    return voxtrenchGlyphs.context.measureText(voxtrenchGlyphs.isolate(text)).width;
});

// Whether the text reads right to left, as the page's own text of automatic direction would.
EM_JS(int, voxtrench_text_right_to_left, (const char* utf8), {
    var probe = document.createElement("span");
    probe.dir = "auto";
    probe.textContent = UTF8ToString(utf8);
    document.body.appendChild(probe);
    var rightToLeft = getComputedStyle(probe).direction === "rtl";
    probe.remove();
    return rightToLeft ? 1 : 0;
});

// Draws a character or a whole line; metrics[0..5] get width, height, the offsets from the pen to
// the top left, the advance and whether the drawing has colours of its own. Returns the coverage
// (width * height bytes, freed by the caller), or for an emoji, whose colours the browser keeps
// though the text is drawn in white, its pixels (four bytes each, not premultiplied); 0 when the
// text leaves no mark. Marks stacked beyond `reach` above or below the line are
// left off, so that no text draws into the lines around it.
EM_JS(unsigned char*, voxtrench_glyph_draw, (const char* utf8, int padding, float reach, float* metrics), {
    var glyphs = voxtrenchGlyphs;
    var context = glyphs.context;
    var text = UTF8ToString(utf8);
    glyphs.use(text);
    text = glyphs.isolate(text);
    var measured = context.measureText(text);
    var left = Math.floor(-measured.actualBoundingBoxLeft);
    var right = Math.ceil(measured.actualBoundingBoxRight);
    var top = Math.min(Math.ceil(measured.actualBoundingBoxAscent), reach);
    var bottom = Math.min(Math.ceil(measured.actualBoundingBoxDescent), reach);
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
        glyphs.use(UTF8ToString(utf8));
    } else {
        context.clearRect(0, 0, width, height);
    }
    context.fillText(text, padding - left, padding + top);
    var pixels = context.getImageData(0, 0, width, height).data;
    // In colour when some ink is not white; a line of letters and emoji drawn whole stays one
    // shape in the text's colour, so that its letters keep to the colour of the text.
    var coloured = false;
    for (var p = 0; p < width * height && !coloured; ++p) {
        var least = Math.min(pixels[4 * p], pixels[4 * p + 1], pixels[4 * p + 2]);
        coloured = pixels[4 * p + 3] > 128 && least < 160;
    }
    coloured = coloured && !new RegExp("\\\\p{L}", "u").test(text);
    var coverage;
    if (coloured) {
        coverage = _malloc(width * height * 4);
        HEAPU8.set(pixels, coverage);
    } else {
        coverage = _malloc(width * height);
        for (var i = 0; i < width * height; ++i) HEAPU8[coverage + i] = pixels[4 * i + 3];
    }
    HEAPF32[m + 5] = coloured ? 1 : 0;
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

ShapedLine CanvasGlyphSource::Shape(std::u32string_view line) {
    if (line.empty()) return {};
    std::string text;
    for (const char32_t codePoint : line)
        text += engine::EncodeUtf8(codePoint);
    if (voxtrench_text_whole(text.c_str()) == 0) {
        ShapedLine shaped;
        for (const char32_t codePoint : line) {
            auto known = advances_.find(codePoint);
            if (known == advances_.end()) {
                known = advances_.emplace(codePoint, voxtrench_text_width(engine::EncodeUtf8(codePoint).c_str())).first;
            }
            shaped.glyphs.push_back({{kCharacter, codePoint}, known->second, {}});
        }
        return shaped;
    }
    auto known = lineNumbers_.find(text);
    if (known == lineNumbers_.end()) {
        known = lineNumbers_.emplace(text, static_cast<std::uint32_t>(lines_.size())).first;
        lines_.push_back(text);
    }
    return {{{{kLine, known->second}, voxtrench_text_width(text.c_str()), {}}},
            voxtrench_text_right_to_left(text.c_str()) != 0};
}

std::optional<GlyphBitmap> CanvasGlyphSource::Rasterize(GlyphKey key) {
    const bool line = key.font == kLine;
    if (line && key.glyph >= lines_.size()) return std::nullopt;
    const std::string text = line ? lines_[key.glyph] : engine::EncodeUtf8(static_cast<char32_t>(key.glyph));
    float metrics[6] = {};
    unsigned char* coverage = voxtrench_glyph_draw(text.c_str(), kPadding, 2.0f * kPixelHeight, metrics);
    GlyphBitmap bitmap;
    bitmap.advance = metrics[4];
    if (coverage == nullptr) return bitmap;
    bitmap.width = static_cast<int>(metrics[0]);
    bitmap.height = static_cast<int>(metrics[1]);
    bitmap.offsetX = metrics[2];
    bitmap.offsetY = metrics[3];
    const auto pixels = static_cast<std::ptrdiff_t>(bitmap.width) * bitmap.height;
    if (metrics[5] != 0.0f) {
        bitmap.colours.assign(coverage, coverage + pixels * 4);
        std::free(coverage);
        return bitmap;
    }
    const std::vector<std::uint8_t> covered(coverage, coverage + pixels);
    std::free(coverage);
    bitmap.distances = DistanceFieldOf(covered, bitmap.width, bitmap.height);
    return bitmap;
}

}  // namespace voxtrench
