/*
 * Paints the UI over whatever is already in the target, canvas by canvas in sort order and parent
 * before child, so later drawing covers earlier. Draw finds the labels that need a caret, Begin
 * sets the projection and GL state for one canvas, and DrawNode recurses through its nodes,
 * narrowing the clip at scroll views. Panels, carets and text all end in Send, which uploads the
 * shared vertex list and issues one draw call. Coordinates are canvas units with the origin at the
 * bottom left.
 */
#include "backends/desktop/render/UIDrawer.hpp"

#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>

#include "backends/desktop/render/Shaders.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PanelGroup.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine/ui/TextInputField.hpp"
#include "engine/ui/TextLabel.hpp"

namespace voxtrench {
namespace {

constexpr double kCaretBlinkSeconds = 0.5;

engine::Rect Intersect(const engine::Rect& a, const engine::Rect& b) {
    const float left = std::max(a.x, b.x);
    const float bottom = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width);
    const float top = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that do not meet give zero size rather than a negative one, which glScissor would
    // reject. For {0, 0, 100, 50} and {80, 20, 100, 100} the result is {80, 20, 20, 30}.
    return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
}

// The rectangle a UI element fills: its own layout's, or the nearest one above it.
const engine::RectLayout* LayoutOf(const engine::Node& node) {
    for (const engine::Node* up = &node; up; up = up->Parent()) {
        if (const auto* layout = up->GetComponent<engine::RectLayout>()) return layout;
    }
    return nullptr;
}

// Lower sortOrder comes first and so ends up underneath; ties keep scene order.
std::vector<engine::Canvas*> CanvasesInOrder(const engine::Runtime& runtime) {
    std::vector<engine::Canvas*> canvases;
    for (const auto& scene : runtime.Scenes()) {
        for (engine::Canvas* canvas : scene->FindComponents<engine::Canvas>()) {
            if (canvas->enabled && canvas->GetNode().ActiveInHierarchy()) canvases.push_back(canvas);
        }
    }
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const engine::Canvas* a, const engine::Canvas* b) { return a->sortOrder < b->sortOrder; });
    return canvases;
}

}  // namespace

// Both programs share a vertex shader and attribute list, which lets Send use one vertex layout
// for either.
UIDrawer::UIDrawer(TextShaper& shaper)
    : shaper_(shaper),
      panel_(kPanelVertexShader, kPanelFragmentShader, {"aPosition", "aUv", "aLocal"}),
      text_(kPanelVertexShader, kTextFragmentShader, {"aPosition", "aUv", "aLocal"}) {
    glGenBuffers(1, &buffer_);
}

UIDrawer::~UIDrawer() { glDeleteBuffers(1, &buffer_); }

void UIDrawer::Draw(const engine::Runtime& runtime, TextureCache& textures, Viewport viewport, double realTime) {
    // Rebuilt on each draw, so no pointer to a label from an earlier frame is kept.
    caretLabels_.clear();
    for (const auto& scene : runtime.Scenes()) {
        for (const engine::TextInputField* field : scene->FindComponents<engine::TextInputField>()) {
            if (field->focused && field->textLabel) caretLabels_.insert(field->textLabel);
        }
    }
    for (const engine::Canvas* canvas : CanvasesInOrder(runtime)) {
        Begin(canvas->size, viewport, textures);
        DrawNode(canvas->GetNode(), Clip{}, realTime);
    }
    // The last node may have left the scissor on, and it would limit later clears and draws too.
    glDisable(GL_SCISSOR_TEST);
}

void UIDrawer::Begin(glm::vec2 canvasSize, Viewport viewport, TextureCache& textures) {
    textures_ = &textures;
    viewport_ = viewport;
    canvasSize_ = canvasSize;
    // Taken from the width but used for both axes in ApplyClip, so the canvas is expected to have
    // the viewport's proportions. A 1920 pixel viewport over a 960 unit canvas gives 2.
    pixelsPerUnit_ = static_cast<float>(viewport.width) / std::max(canvasSize.x, 1.0f);
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    // StageDrawer turns on depth testing and may leave culling on; either could hide UI triangles.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const glm::mat4 projection = glm::ortho(0.0f, canvasSize.x, 0.0f, canvasSize.y);
    for (GlProgram* program : {&panel_, &text_}) {
        program->Use();
        glUniformMatrix4fv(program->Uniform("uProjection"), 1, GL_FALSE, &projection[0][0]);
        glUniform1i(program->Uniform("uTexture"), 0);
    }
}

void UIDrawer::DrawNode(const engine::Node& node, Clip clip, double realTime) {
    if (!node.ActiveSelf() || node.IsDestroyed()) return;
    const auto* layout = LayoutOf(node);
    const float alpha = engine::PanelGroup::EffectiveAlpha(node);
    if (layout != nullptr && alpha > 0.0f) {
        // Set again for each painted node, since a sibling's subtree may have left another clip
        // behind.
        ApplyClip(clip);
        const engine::Rect rect = layout->WorldRect();
        if (const auto* image = node.GetComponent<engine::Image>(); image && image->enabled) {
            glm::vec4 color = image->color;
            color.a *= alpha;
            if (color.a > 0.0f) {
                FillRect(rect, color, image->cornerRadius, image->sprite ? textures_->For(*image->sprite) : 0);
            }
        }
        if (const auto* label = node.GetComponent<engine::TextLabel>(); label && label->enabled) {
            DrawLabel(*label, rect, alpha, realTime);
        }
    }
    const auto* view = node.GetComponent<engine::ScrollView>();
    if (view && view->clip && node.GetComponent<engine::RectLayout>()) {
        const engine::Rect rect = node.GetComponent<engine::RectLayout>()->WorldRect();
        // Changed after the node has painted itself, so a scroll view's own image and label keep
        // the outer clip and just its descendants get the narrower one. The clip is passed by
        // value, so siblings are unaffected.
        clip = {true, clip.on ? Intersect(clip.rect, rect) : rect};
    }
    for (const auto& child : node.Children()) DrawNode(*child, clip, realTime);
}

void UIDrawer::DrawLabel(const engine::TextLabel& label, const engine::Rect& rect, float alpha, double realTime) {
    glm::vec4 color = label.color;
    color.a *= alpha;
    const bool caret = caretLabels_.contains(&label) && std::fmod(realTime, 2.0 * kCaretBlinkSeconds) < kCaretBlinkSeconds;
    // An empty label is still processed while its caret is showing, so a focused empty field has a
    // visible caret.
    if (color.a <= 0.0f || (label.text.empty() && !caret)) return;
    TextBlock block;
    const glm::vec2 topLeft = DrawText(rect, label.text, label.fontSize, color, label.alignment, &block);
    if (!caret) return;
    const float width = std::max(2.0f, label.fontSize * 0.08f);
    // The caret stands one caret width past the end of the text and spans 10% to 90% of the line.
    // With the top at 100, end.y 0 and a line height of 20, it runs from 82 up to 98.
    FillRect({topLeft.x + block.end.x + width, topLeft.y - block.end.y - block.lineHeight * 0.9f, width,
              block.lineHeight * 0.8f},
             color);
}

glm::vec2 UIDrawer::DrawText(const engine::Rect& rect, std::string_view text, float fontSize, glm::vec4 color,
                             engine::TextAlignment alignment, TextBlock* laidOut) {
    TextBlock block = shaper_.Layout(text, fontSize, rect.width, alignment);
    // Gives empty text the height of one line, which the caret's size and position depend on.
    if (block.quads.empty() && block.lineHeight <= 0.0f) block.lineHeight = fontSize;
    const float lines = std::max(block.size.y, block.lineHeight);
    // A caption sits in the middle of its rectangle; a page of text set to one side reads from
    // the top, as does any text taller than its rectangle.
    const bool page = alignment != engine::TextAlignment::Center && block.size.y > block.lineHeight * 1.5f;
    // Top edge of the text. In a rectangle 100 high at y = 0, a 20 high line gets 60 and fills 40
    // to 60, the middle.
    const float top = page || lines > rect.height ? rect.y + rect.height : rect.y + (rect.height + lines) * 0.5f;
    const glm::vec2 topLeft{rect.x, top};
    vertices_.clear();
    for (const GlyphQuad& quad : block.quads) {
        // Layout y runs down from the top, so the quad's max.y becomes the lower edge.
        const glm::vec2 a{rect.x + quad.min.x, top - quad.max.y};
        const glm::vec2 b{rect.x + quad.max.x, top - quad.min.y};
        const Vertex corners[4] = {{{a.x, a.y}, {quad.uvMin.x, quad.uvMax.y}, {0, 0}},
                                   {{b.x, a.y}, {quad.uvMax.x, quad.uvMax.y}, {0, 0}},
                                   {{b.x, b.y}, {quad.uvMax.x, quad.uvMin.y}, {0, 0}},
                                   {{a.x, b.y}, {quad.uvMin.x, quad.uvMin.y}, {0, 0}}};
        for (const int k : {0, 1, 2, 0, 2, 3}) vertices_.push_back(corners[k]);
    }
    if (!vertices_.empty()) {
        // Fetched after Layout, so the glyphs this text needs are already in the atlas.
        const GLuint atlas = textures_->Glyphs(shaper_.Atlas());
        text_.Use();
        // Screen pixels per atlas pixel; the edge softness below shrinks as this grows, as for
        // text in the scene.
        const float glyphPixels = fontSize / FontLibrary::kPixelHeight * pixelsPerUnit_;
        constexpr float kFieldPerPixel = 128.0f / FontFace::kPadding / 255.0f;
        glUniform1f(text_.Uniform("uSmoothing"), std::clamp(0.7f * kFieldPerPixel / glyphPixels, 0.01f, 0.45f));
        Send(atlas, color, true);
    }
    if (laidOut) *laidOut = std::move(block);
    return topLeft;
}

void UIDrawer::FillRect(const engine::Rect& rect, glm::vec4 color, float cornerRadius, GLuint texture) {
    if (rect.width <= 0.0f || rect.height <= 0.0f) return;
    const glm::vec2 half{rect.width * 0.5f, rect.height * 0.5f};
    // A radius beyond half the shorter side is cut down: 50 on a 100 by 20 panel becomes 10,
    // making round ends.
    const float radius = std::min({cornerRadius, half.x, half.y});
    const glm::vec2 a{rect.x, rect.y};
    const glm::vec2 b{rect.x + rect.width, rect.y + rect.height};
    vertices_.clear();
    // Each corner carries its texture coordinate, with v = 1 at the bottom, and its offset from
    // the centre, in the same units as uHalfSize and uRadius.
    const Vertex corners[4] = {{{a.x, a.y}, {0, 1}, {-half.x, -half.y}},
                               {{b.x, a.y}, {1, 1}, {half.x, -half.y}},
                               {{b.x, b.y}, {1, 0}, {half.x, half.y}},
                               {{a.x, b.y}, {0, 0}, {-half.x, half.y}}};
    for (const int k : {0, 1, 2, 0, 2, 3}) vertices_.push_back(corners[k]);
    panel_.Use();
    glUniform2f(panel_.Uniform("uHalfSize"), half.x, half.y);
    glUniform1f(panel_.Uniform("uRadius"), std::max(radius, 0.0f));
    // The size of one screen pixel in canvas units, 0.5 when a unit covers 2 pixels.
    glUniform1f(panel_.Uniform("uPixel"), 1.0f / pixelsPerUnit_);
    Send(texture != 0 ? texture : textures_->White(), color, false);
}

// The matching program must already be in use, because glUniform4fv writes to the current one and
// `text` merely selects where to look up uColor.
void UIDrawer::Send(GLuint texture, glm::vec4 color, bool text) {
    GlProgram& program = text ? text_ : panel_;
    glUniform4fv(program.Uniform("uColor"), 1, &color[0]);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    for (GLuint location = 0; location < 3; ++location) glEnableVertexAttribArray(location);
    // StageDrawer can leave these two enabled, still pointing into its own buffer.
    for (GLuint location = 3; location < 5; ++location) glDisableVertexAttribArray(location);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, local)));
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
}

void UIDrawer::ApplyClip(const Clip& clip) const {
    if (!clip.on) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    // Scissor boxes are in whole window pixels and ignore glViewport, hence the added viewport
    // offset. The origin rounds down and the size up: x 10.25 and width 20.25 at 2 pixels per unit
    // become 20 and 41. A zero size stays zero and hides everything.
    const float x = std::floor(clip.rect.x * pixelsPerUnit_);
    const float y = std::floor(clip.rect.y * pixelsPerUnit_);
    const float width = std::ceil(clip.rect.width * pixelsPerUnit_);
    const float height = std::ceil(clip.rect.height * pixelsPerUnit_);
    glScissor(viewport_.x + static_cast<GLint>(x), viewport_.y + static_cast<GLint>(y), static_cast<GLsizei>(width),
              static_cast<GLsizei>(height));
}

}  // namespace voxtrench
