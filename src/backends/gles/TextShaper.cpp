#include "backends/gles/TextShaper.hpp"

#include <algorithm>

#include "engine/Utf8.hpp"

namespace voxtrench {
namespace {

// Japanese and Chinese text may break between any two characters.
bool BreaksAround(char32_t codePoint) {
    return codePoint >= 0x2E80 && codePoint < 0xFF00;
}

void TrimTrailingSpaces(std::vector<char32_t>& codePoints) {
    while (!codePoints.empty() && codePoints.back() == ' ')
        codePoints.pop_back();
}

}  // namespace

float TextShaper::Width(const Line& line, float scale) {
    float width = 0.0f;
    for (const Placed& placed : line)
        width += placed.glyph->advance * scale;
    return width;
}

std::vector<TextShaper::Line> TextShaper::BreakLines(const std::vector<char32_t>& codePoints, float scale,
                                                     float maxWidth) {
    std::vector<Line> lines(1);
    // How many glyphs of the current line may stay on it when it has to break; 0 when none may.
    std::size_t keep = 0;
    for (const char32_t codePoint : codePoints) {
        if (codePoint == '\n') {
            lines.emplace_back();
            keep = 0;
            continue;
        }
        Line& line = lines.back();
        const Placed placed{codePoint, &atlas_.Glyph(codePoint)};
        if (BreaksAround(codePoint)) keep = line.size();
        const bool overflows = maxWidth > 0.0f && codePoint != ' ' && !line.empty() &&
                               Width(line, scale) + placed.glyph->advance * scale > maxWidth;
        if (overflows) {
            const std::size_t stay = keep > 0 ? keep : line.size();
            Line next(line.begin() + static_cast<std::ptrdiff_t>(stay), line.end());
            line.resize(stay);
            while (!line.empty() && line.back().codePoint == ' ')
                line.pop_back();
            while (!next.empty() && next.front().codePoint == ' ')
                next.erase(next.begin());
            lines.push_back(std::move(next));
            keep = 0;
        }
        lines.back().push_back(placed);
        if (codePoint == ' ' || BreaksAround(codePoint)) keep = lines.back().size();
    }
    return lines;
}

TextBlock TextShaper::Layout(std::string_view text, float fontSize, float maxWidth, engine::TextAlignment alignment) {
    const float scale = fontSize / GlyphSource::kPixelHeight;
    std::vector<char32_t> codePoints = engine::DecodeUtf8(text);
    TrimTrailingSpaces(codePoints);
    const std::vector<Line> lines = BreakLines(codePoints, scale, maxWidth);
    TextBlock block;
    block.lineHeight = atlas_.LineHeight() * scale;
    float widest = 0.0f;
    for (const Line& line : lines)
        widest = std::max(widest, Width(line, scale));
    block.size = {maxWidth > 0.0f ? maxWidth : widest, block.lineHeight * static_cast<float>(lines.size())};
    for (std::size_t row = 0; row < lines.size(); ++row) {
        const float room = block.size.x - Width(lines[row], scale);
        float pen = alignment == engine::TextAlignment::Left     ? 0.0f
                    : alignment == engine::TextAlignment::Center ? room * 0.5f
                                                                 : room;
        const float top = block.lineHeight * static_cast<float>(row);
        const float baseline = top + atlas_.Ascent() * scale;
        for (const Placed& placed : lines[row]) {
            const AtlasGlyph& glyph = *placed.glyph;
            if (glyph.size.x > 0.0f) {
                const glm::vec2 min{pen + glyph.offset.x * scale, baseline + glyph.offset.y * scale};
                block.quads.push_back({min, min + glyph.size * scale, glyph.uvMin, glyph.uvMax});
            }
            pen += glyph.advance * scale;
        }
        block.end = {pen, top};
    }
    return block;
}

}  // namespace voxtrench
