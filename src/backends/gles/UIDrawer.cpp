/*
 * Gathers rectangles, pictures and glyphs as triangles in canvas units and sends them to GL in as
 * few draws as their order allows. Begin sets the target, the projection and the GL state; after
 * it FillRect and DrawText turn shapes into quads, which AddQuad appends to the vertices and to
 * runs sharing a shade and a texture. Flush uploads the vertices and draws the runs in the order
 * they came, since blending depends on it. Whatever changes GL state that gathered quads rely on,
 * such as the clip or the projection, has to flush first.
 */
#include "backends/gles/UIDrawer.hpp"

#include <algorithm>
#include <glm/ext/matrix_clip_space.hpp>

#include "backends/gles/Shaders.hpp"

namespace voxtrench {
namespace {

// Canvas units, a little more than the rounded buttons' rim.
constexpr float kFocusRingWidth = 10.0f;

// The names stand in the order of locations 0 to 4 that Flush feeds, so a new or moved attribute
// has to change in both places.
GlProgram PanelProgram(const char* defines) {
    return GlProgram(kPanelVertexShader, kPanelFragmentShader, {"aPosition", "aUv", "aLocal", "aColor", "aShape"},
                     defines);
}

// Where `at`, a point of the span from a to b, falls in the span from toA to toB.
glm::vec2 Lerp(const glm::vec2& at, const glm::vec2& a, const glm::vec2& b, const glm::vec2& toA,
               const glm::vec2& toB) {
    // Works on each axis alone, and needs a and b to differ on both. With a span of 0 to 40 mapped
    // to 1 to 0, the point 10 gives 0.75.
    return toA + (at - a) / (b - a) * (toB - toA);
}

}  // namespace

// Both edges are rounded outwards before the size is taken, so that no partly covered pixel is
// lost. At 1.5 pixels a unit, x 3 and width 4 span 4.5 to 10.5, which gives a box from 4 to 11, 7
// pixels wide. The lower bound of 1 on the canvas size keeps an empty canvas from dividing by
// zero.
Viewport ScissorBox(const engine::Rect& rect, glm::vec2 canvasSize, Viewport viewport) {
    const glm::vec2 scale = glm::vec2(viewport.width, viewport.height) / glm::max(canvasSize, glm::vec2(1.0f));
    const glm::vec2 low = glm::floor(glm::vec2(rect.x, rect.y) * scale);
    const glm::vec2 high = glm::ceil(glm::vec2(rect.x + rect.width, rect.y + rect.height) * scale);
    return {viewport.x + static_cast<int>(low.x), viewport.y + static_cast<int>(low.y),
            static_cast<int>(high.x - low.x), static_cast<int>(high.y - low.y)};
}

// The programs are built in the order of the Program enum, by which Flush picks them through
// kProgramOf.
UIDrawer::UIDrawer(TextShaper& shaper, DetailMask& mask)
    : shaper_(shaper),
      mask_(mask),
      programs_{{PanelProgram(""), PanelProgram("#define PICTURE\n"),
                 PanelProgram("#define PICTURE\n#define ROUNDED\n"), PanelProgram("#define GLYPH\n")}} {
    glGenBuffers(1, &buffer_);
}

UIDrawer::~UIDrawer() {
    glDeleteBuffers(1, &buffer_);
}

void UIDrawer::Draw(const std::vector<engine::CanvasLayer>& canvases, TextureCache& textures, Viewport viewport) {
    for (const engine::CanvasLayer& canvas : canvases) {
        Begin(canvas.size, viewport, textures);
        for (const engine::UIPiece& piece : canvas.pieces)
            DrawPiece(piece);
        Flush();
    }
    // The last piece may have left its clip on, which would cut whatever is drawn next.
    glDisable(GL_SCISSOR_TEST);
}

void UIDrawer::Begin(glm::vec2 canvasSize, Viewport viewport, TextureCache& textures) {
    // Quads still waiting belong to the previous canvas, so they go out before its projection,
    // viewport and clip are replaced.
    Flush();
    textures_ = &textures;
    viewport_ = viewport;
    canvasSize_ = canvasSize;
    // Forgotten together with the scissor test switched off below, because SetClip skips its work
    // when the clip it is given equals this one.
    clip_.reset();
    // Taken from the width alone. A canvas 1000 units wide on 500 pixels gives 0.5, and `uPixel`
    // is then 2 units.
    pixelsPerUnit_ = static_cast<float>(viewport.width) / std::max(canvasSize.x, 1.0f);
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const glm::mat4 projection = glm::ortho(0.0f, canvasSize.x, 0.0f, canvasSize.y);
    for (GlProgram& program : programs_) {
        program.Use();
        glUniformMatrix4fv(program.Uniform("uProjection"), 1, GL_FALSE, &projection[0][0]);
        glUniform1i(program.Uniform("uTexture"), 0);
        glUniform1f(program.Uniform("uPixel"), 1.0f / pixelsPerUnit_);
    }
}

void UIDrawer::DrawPiece(const engine::UIPiece& piece) {
    SetClip(piece.clip);
    switch (piece.kind) {
        case engine::UIPiece::Kind::Image:
            FillRect(piece.rect, piece.color, piece.cornerRadius, piece.picture.sprite);
            break;
        case engine::UIPiece::Kind::Label:
            DrawLabel(piece);
            break;
        case engine::UIPiece::Kind::FocusRing:
            DrawFocusRing(piece.rect, piece.color.a);
            break;
    }
}

// Inside the element's edges, so that a button the size of the screen shows its ring too; a
// light band over a dark one reads on light and dark buttons alike.
void UIDrawer::DrawFocusRing(const engine::Rect& rect, float alpha) {
    // The side strips fit between the bottom and top ones, so that no corner is blended twice when
    // the ring is translucent. For a 100 by 60 rectangle and a width of 10, they are 10 by 40. A
    // rectangle that the inset below leaves without a positive size draws nothing, as FillRect
    // turns each strip away.
    const auto frame = [this](const engine::Rect& r, float width, glm::vec4 color) {
        width = std::min({width, r.width / 2.0f, r.height / 2.0f});
        FillRect({r.x, r.y, r.width, width}, color);
        FillRect({r.x, r.y + r.height - width, r.width, width}, color);
        FillRect({r.x, r.y + width, width, r.height - 2.0f * width}, color);
        FillRect({r.x + r.width - width, r.y + width, width, r.height - 2.0f * width}, color);
    };
    frame(rect, kFocusRingWidth, {1.0f, 0.8f, 0.1f, alpha});
    const float inset = kFocusRingWidth;
    frame({rect.x + inset, rect.y + inset, rect.width - 2.0f * inset, rect.height - 2.0f * inset},
          kFocusRingWidth / 2.0f, {0.05f, 0.05f, 0.1f, alpha});
}

void UIDrawer::DrawLabel(const engine::UIPiece& label) {
    const glm::vec4 color = label.color;
    TextBlock block;
    const glm::vec2 topLeft =
        DrawText(label.rect, label.text, label.fontSize, color, label.alignment, &block, label.outline);
    if (!label.caret) return;
    const float width = std::max(2.0f, label.fontSize * 0.08f);
    // Keeps one caret's width clear of the text on either side. At font size 50 the caret is 4
    // wide: it starts 4 to the right of the end, or 8 to the left, where its own width uses up
    // half of that.
    const float gap = block.endsRightToLeft ? -2.0f * width : width;
    // The block counts y downwards and the canvas upwards, hence the subtraction. The caret covers
    // the line from a tenth to nine tenths of its height.
    FillRect({topLeft.x + block.end.x + gap, topLeft.y - block.end.y - block.lineHeight * 0.9f, width,
              block.lineHeight * 0.8f},
             color);
}

glm::vec2 UIDrawer::DrawText(const engine::Rect& rect, std::string_view text, float fontSize, glm::vec4 color,
                             engine::TextAlignment alignment, TextBlock* laidOut, glm::vec4 outline) {
    TextBlock block = shaper_.Layout(text, fontSize, rect.width, alignment);
    // An empty text still needs a line's height, for centring it and for the caret that DrawLabel
    // places from this block.
    if (block.quads.empty() && block.lineHeight <= 0.0f) block.lineHeight = fontSize;
    const float lines = std::max(block.size.y, block.lineHeight);
    // A caption sits in the middle of its rectangle; a page of text set to one side reads from
    // the top, as does any text taller than its rectangle.
    const bool page = alignment != engine::TextAlignment::Center && block.size.y > block.lineHeight * 1.5f;
    // The top edge for centring: with y 100, height 60 and a text 20 high it is 140, leaving 20
    // units above and below. A single line is centred this way even when it is aligned to a side,
    // unless it is taller than the rectangle.
    const float top = page || lines > rect.height ? rect.y + rect.height : rect.y + (rect.height + lines) * 0.5f;
    const glm::vec2 topLeft{rect.x, top};
    if (!block.quads.empty()) {
        // Asked for after Layout, so that what the layout changed in the atlas is uploaded before
        // these quads sample it.
        const GLuint atlas = textures_->Glyphs(shaper_.Atlas());
        // Screen pixels for each pixel of the glyph source's height. Dividing the field's step per
        // source pixel by it gives the step per screen pixel, so text drawn twice as large gets
        // half the smoothing, within the clamp's limits.
        const float glyphPixels = fontSize / GlyphSource::kPixelHeight * pixelsPerUnit_;
        constexpr float kFieldPerPixel = 128.0f / GlyphSource::kPadding / 255.0f;
        const float smoothing = std::clamp(0.7f * kFieldPerPixel / glyphPixels, 0.01f, 0.45f);
        // The rim goes first, so that the glyphs cover its inner half.
        // An emoji takes only the text's opacity, and needs no rim: its pictures have their own.
        auto glyphs = [&](glm::vec4 ink, float reach) {
            for (const GlyphQuad& quad : block.quads) {
                if (quad.coloured && reach > 0.0f) continue;
                // Flips y from the block to the canvas: a quad from 5 to 15 under a top of 140
                // lies from 125 to 135. The v coordinates are swapped to match.
                const Span position{{rect.x + quad.min.x, top - quad.max.y}, {rect.x + quad.max.x, top - quad.min.y}};
                const Span uv{{quad.uvMin.x, quad.uvMax.y}, {quad.uvMax.x, quad.uvMin.y}};
                if (quad.coloured) {
                    AddQuad(kPicture, atlas, position, uv, {}, {1.0f, 1.0f, 1.0f, ink.a}, {});
                } else {
                    // For glyphs the last two shape values carry the rim's reach and the
                    // smoothing, where rectangles carry the corner radius and a zero.
                    AddQuad(kGlyph, atlas, position, uv, {}, ink, {0.0f, 0.0f, reach, smoothing});
                }
            }
        };
        if (outline.a > 0.0f) glyphs(outline, GlyphSource::kOutlineReach);
        glyphs(color, 0.0f);
    }
    if (laidOut) *laidOut = std::move(block);
    return topLeft;
}

// The inside of a rounded rectangle is a plain fill; the outline's coverage is worked out on a rim
// as wide as the corners, and at least a pixel, so that the straight edges keep their soft pixels.
void UIDrawer::FillRect(const engine::Rect& rect, glm::vec4 color, float cornerRadius, const engine::Sprite* sprite) {
    if (rect.width <= 0.0f || rect.height <= 0.0f) return;
    const glm::vec2 a{rect.x, rect.y};
    const glm::vec2 b{rect.x + rect.width, rect.y + rect.height};
    const glm::vec2 half = (b - a) * 0.5f;
    // Corners cannot exceed half of either side: a radius of 30 on a 100 by 40 rectangle becomes
    // 20.
    const float radius = std::max(std::min({cornerRadius, half.x, half.y}), 0.0f);
    // v falls from 1 at the bottom to 0 at the top, which puts the first uploaded row of a picture
    // at the top.
    const Span uv{{0.0f, 1.0f}, {1.0f, 0.0f}};
    const GLuint texture = sprite ? textures_->For(*sprite) : 0;
    const glm::vec4 shape{half.x, half.y, radius, 0.0f};
    if (radius <= 0.0f) {
        AddQuad(sprite ? kPicture : kFill, texture, {a, b}, uv, {-half, half}, color, shape);
        return;
    }
    // At half a pixel per unit, a radius of 1 still gets a rim of 2 units, one whole pixel. A rim
    // that reaches half a side leaves the middle column or row empty, and `piece` skips it.
    const float rim = std::min({std::max(radius, 1.0f / pixelsPerUnit_), half.x, half.y});
    const std::array<float, 4> xs{a.x, a.x + rim, b.x - rim, b.x};
    const std::array<float, 4> ys{a.y, a.y + rim, b.y - rim, b.y};
    auto piece = [&](Shade shade, int column, int row) {
        const glm::vec2 from{xs[column], ys[row]};
        const glm::vec2 to{xs[column + 1], ys[row + 1]};
        if (to.x <= from.x || to.y <= from.y) return;
        // Each part keeps its share of the whole picture's uv, and local coordinates measured from
        // the centre of the whole rectangle, so the parts join without a seam in either.
        AddQuad(shade, shade == kRoundedFill ? textures_->White() : texture, {from, to},
                {Lerp(from, a, b, uv.a, uv.b), Lerp(to, a, b, uv.a, uv.b)}, {from - a - half, to - a - half}, color,
                shape);
    };
    piece(sprite ? kPicture : kFill, 1, 1);
    const Shade rounded = sprite ? kRoundedPicture : kRoundedFill;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (row != 1 || column != 1) piece(rounded, column, row);
        }
    }
}

void UIDrawer::AddQuad(Shade shade, GLuint texture, Span position, Span uv, Span local, glm::vec4 color,
                       glm::vec4 shape) {
    // Only the latest run can grow. Joining an earlier one with the same shade and texture would
    // draw this quad beneath pieces gathered in between.
    if (runs_.empty() || runs_.back().shade != shade || runs_.back().texture != texture) {
        runs_.push_back({shade, texture, vertices_.size(), 0});
    }
    // The mask is marked in framebuffer pixels, so the quad is scaled as in ScissorBox, but left
    // unrounded.
    const glm::vec2 scale = glm::vec2(viewport_.width, viewport_.height) / glm::max(canvasSize_, glm::vec2(1.0f));
    const glm::vec2 origin(viewport_.x, viewport_.y);
    const glm::vec2 low = origin + position.a * scale;
    const glm::vec2 high = origin + position.b * scale;
    shade == kFill ? mask_.MarkOutline(low, high) : mask_.Mark(low, high);
    const Vertex corners[4] = {{position.a, uv.a, local.a, color, shape},
                               {{position.b.x, position.a.y}, {uv.b.x, uv.a.y}, {local.b.x, local.a.y}, color, shape},
                               {position.b, uv.b, local.b, color, shape},
                               {{position.a.x, position.b.y}, {uv.a.x, uv.b.y}, {local.a.x, local.b.y}, color, shape}};
    // Two triangles share the diagonal from corner 0 to corner 2. Drawing without indices repeats
    // those two corners, hence six vertices a quad.
    for (const int k : {0, 1, 2, 0, 2, 3})
        vertices_.push_back(corners[k]);
    runs_.back().count += 6;
}

void UIDrawer::Flush() {
    if (vertices_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    auto attribute = [&](GLuint location, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    };
    attribute(0, 2, offsetof(Vertex, position));
    attribute(1, 2, offsetof(Vertex, uv));
    attribute(2, 2, offsetof(Vertex, local));
    attribute(3, 4, offsetof(Vertex, color));
    attribute(4, 4, offsetof(Vertex, shape));
    glActiveTexture(GL_TEXTURE0);
    for (const Run& run : runs_) {
        programs_[kProgramOf[run.shade]].Use();
        // Texture 0 marks a plain fill, whose program reads none, so the earlier binding can stay.
        if (run.texture != 0) glBindTexture(GL_TEXTURE_2D, run.texture);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
    }
    // Clearing keeps the vectors' capacity, so later batches can fill them without allocating
    // again.
    vertices_.clear();
    runs_.clear();
}

void UIDrawer::SetClip(const std::optional<engine::Rect>& clip) {
    if (clip == clip_) return;
    // The scissor box acts when GL draws, not when quads are gathered, so those gathered under the
    // old clip go out first.
    Flush();
    clip_ = clip;
    if (!clip) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    const Viewport box = ScissorBox(*clip, canvasSize_, viewport_);
    glScissor(box.x, box.y, box.width, box.height);
}

}  // namespace voxtrench
