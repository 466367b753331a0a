#include "backends/gles/TextShaper.hpp"

#include <algorithm>

#include "engine/Utf8.hpp"

namespace voxtrench {
namespace {

// Far more lines than the screens show, and too few to matter in memory; past it, the texts
// shaped so far are forgotten, since a text typed or counting up may keep on making new ones.
constexpr std::size_t kShapedKept = 4096;

// Japanese and Chinese text may break between any two characters.
bool BreaksAround(char32_t codePoint) {
    return codePoint >= 0x2E80 && codePoint < 0xFF00;
}

std::u32string_view WithoutTrailingSpaces(std::u32string_view text) {
    while (!text.empty() && text.back() == U' ')
        text.remove_suffix(1);
    return text;
}

// The pieces a paragraph may break between: each word with the spaces after it, and each
// Japanese character on its own.
std::vector<std::u32string_view> Pieces(std::u32string_view paragraph) {
    std::vector<std::u32string_view> pieces;
    std::size_t start = 0;
    for (std::size_t i = 1; i < paragraph.size(); ++i) {
        const char32_t before = paragraph[i - 1];
        const char32_t at = paragraph[i];
        if (at != U' ' && (before == U' ' || BreaksAround(before) || BreaksAround(at))) {
            pieces.push_back(paragraph.substr(start, i - start));
            start = i;
        }
    }
    if (start < paragraph.size()) pieces.push_back(paragraph.substr(start));
    return pieces;
}

// A mark stacked on a mark far above or below its line is cut off one line height away, so
// that a name of endless marks keeps to its own row.
bool ClipToBand(GlyphQuad& quad, float low, float high) {
    const float top = std::max(quad.min.y, low);
    const float bottom = std::min(quad.max.y, high);
    if (bottom <= top) return false;
    const float height = quad.max.y - quad.min.y;
    const float uvHeight = quad.uvMax.y - quad.uvMin.y;
    quad.uvMin.y += (top - quad.min.y) / height * uvHeight;
    quad.uvMax.y -= (quad.max.y - bottom) / height * uvHeight;
    quad.min.y = top;
    quad.max.y = bottom;
    return true;
}

}  // namespace

const ShapedLine& TextShaper::ShapeOf(std::u32string_view text) {
    const auto known = shaped_.find(text);
    if (known != shaped_.end()) return known->second;
    if (shaped_.size() >= kShapedKept) shaped_.clear();
    return shaped_[std::u32string(text)] = source_.Shape(text);
}

float TextShaper::Advance(const ShapedGlyph& glyph) const {
    return glyph.key.Missing() ? atlas_.MissingGlyph().advance : glyph.advance;
}

float TextShaper::Width(std::u32string_view text) {
    float width = 0.0f;
    for (const ShapedGlyph& glyph : ShapeOf(text).glyphs)
        width += Advance(glyph);
    return width;
}

void TextShaper::Wrap(std::u32string_view paragraph, float maxWidth, std::vector<std::u32string>& lines) {
    std::u32string line;
    float width = 0.0f;
    for (std::u32string_view piece : Pieces(paragraph)) {
        std::u32string_view word = WithoutTrailingSpaces(piece);
        float wordWidth = Width(word);
        if (!line.empty() && width + wordWidth > maxWidth) {
            lines.emplace_back(WithoutTrailingSpaces(line));
            line.clear();
            width = 0.0f;
        }
        // A word wider than a whole line gives it as much of itself as fits, and at least a
        // character; halving keeps the shaping of a pasted word of a thousand marks short.
        while (line.empty() && word.size() > 1 && wordWidth > maxWidth) {
            std::size_t fits = 1;
            for (std::size_t over = word.size(); over - fits > 1;) {
                const std::size_t middle = fits + (over - fits) / 2;
                (Width(word.substr(0, middle)) <= maxWidth ? fits : over) = middle;
            }
            lines.emplace_back(word.substr(0, fits));
            word.remove_prefix(fits);
            piece.remove_prefix(fits);
            wordWidth = Width(word);
        }
        line += piece;
        width += Width(piece);
    }
    lines.push_back(std::move(line));
}

std::vector<std::u32string> TextShaper::BreakLines(std::u32string_view text, float maxWidth) {
    std::vector<std::u32string> lines;
    for (std::size_t start = 0;;) {
        const std::size_t end = std::min(text.find(U'\n', start), text.size());
        const std::u32string_view paragraph = text.substr(start, end - start);
        if (maxWidth > 0.0f) {
            Wrap(paragraph, maxWidth, lines);
        } else {
            lines.emplace_back(paragraph);
        }
        if (end == text.size()) return lines;
        start = end + 1;
    }
}

TextBlock TextShaper::Layout(std::string_view text, float fontSize, float maxWidth, engine::TextAlignment alignment) {
    const float scale = fontSize / GlyphSource::kPixelHeight;
    const std::vector<char32_t> codePoints = engine::DecodeUtf8(text);
    const std::u32string decoded(codePoints.begin(), codePoints.end());
    const std::vector<std::u32string> lines = BreakLines(WithoutTrailingSpaces(decoded), maxWidth / scale);
    TextBlock block;
    block.lineHeight = atlas_.LineHeight() * scale;
    std::vector<float> widths;
    for (const std::u32string& line : lines)
        widths.push_back(Width(line) * scale);
    const float widest = widths.empty() ? 0.0f : *std::max_element(widths.begin(), widths.end());
    block.size = {maxWidth > 0.0f ? maxWidth : widest, block.lineHeight * static_cast<float>(lines.size())};
    for (std::size_t row = 0; row < lines.size(); ++row) {
        const float room = block.size.x - widths[row];
        const float start = alignment == engine::TextAlignment::Left     ? 0.0f
                            : alignment == engine::TextAlignment::Center ? room * 0.5f
                                                                         : room;
        float pen = start;
        const float top = block.lineHeight * static_cast<float>(row);
        const float baseline = top + atlas_.Ascent() * scale;
        const ShapedLine& line = ShapeOf(lines[row]);
        for (const ShapedGlyph& shaped : line.glyphs) {
            const AtlasGlyph& glyph = atlas_.Glyph(shaped.key);
            if (glyph.size.x > 0.0f) {
                const glm::vec2 min = glm::vec2(pen, baseline) + (shaped.offset + glyph.offset) * scale;
                GlyphQuad quad{min, min + glyph.size * scale, glyph.uvMin, glyph.uvMax, glyph.coloured};
                if (ClipToBand(quad, top - block.lineHeight, top + 2.0f * block.lineHeight))
                    block.quads.push_back(quad);
            }
            pen += Advance(shaped) * scale;
        }
        block.end = {line.rightToLeft ? start : pen, top};
        block.endsRightToLeft = line.rightToLeft;
    }
    return block;
}

}  // namespace voxtrench
