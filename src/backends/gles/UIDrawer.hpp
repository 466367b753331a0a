#pragma once

#include <GLES2/gl2.h>

#include <array>
#include <glm/glm.hpp>
#include <optional>
#include <string_view>
#include <vector>

#include "backends/gles/DetailMask.hpp"
#include "backends/gles/GlProgram.hpp"
#include "backends/gles/TextShaper.hpp"
#include "backends/gles/TextureCache.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/ui/RectLayout.hpp"

namespace voxtrench {

// Where the game's picture lies in the window, in framebuffer pixels from the bottom left.
struct Viewport {
    int x = 0;
    int y = 0;
    int width = 1;
    int height = 1;
};

// The pixels of the viewport that a rectangle of canvas units covers, widened to whole pixels. The
// canvas is stretched over the viewport, so on a screen of another shape its axes scale apart.
Viewport ScissorBox(const engine::Rect& rect, glm::vec2 canvasSize, Viewport viewport);

// Draws the canvases of a frame's draw list over the stage, each piece in its clip: pictures and
// plain fills, texts with the caret of a focused field, and the ring of the element the
// keyboard's focus is on.
// Rectangles and glyphs gather into one buffer until a clip changes, drawn in runs of pieces
// alike. A rounded rectangle's outline is worked out only on its rim; its inside is a plain fill,
// which keeps the cost per pixel low on a software rasteriser. The same rectangles and texts serve
// the desktop's own overlays.
class UIDrawer {
public:
    // Every piece drawn is marked in `mask`, which outlives the drawer.
    UIDrawer(TextShaper& shaper, DetailMask& mask);
    ~UIDrawer();
    UIDrawer(const UIDrawer&) = delete;
    UIDrawer& operator=(const UIDrawer&) = delete;

    void Draw(const std::vector<engine::CanvasLayer>& canvases, TextureCache& textures, Viewport viewport);

    // Draws in a space of `canvasSize` units over the viewport, y up, until the next Begin.
    void Begin(glm::vec2 canvasSize, Viewport viewport, TextureCache& textures);
    void FillRect(const engine::Rect& rect, glm::vec4 color, float cornerRadius = 0.0f,
                  const engine::Sprite* sprite = nullptr);
    // Returns the laid-out block's top left corner, in canvas units.
    glm::vec2 DrawText(const engine::Rect& rect, std::string_view text, float fontSize, glm::vec4 color,
                       engine::TextAlignment alignment, TextBlock* laidOut = nullptr, glm::vec4 outline = {});
    // Sends what is gathered; call before anything else draws.
    void Flush();

private:
    // What a piece's pixels work out.
    enum Shade { kFill, kPicture, kRoundedFill, kRoundedPicture, kGlyph };
    // The programs, one for each kind of piece. Each program a software rasteriser meets costs it
    // code generation at its first draw and memory for the run, so a plain fill's rim, a thin
    // strip, is drawn as a picture of a white pixel; the large insides read no texture.
    enum Program { kFillProgram, kPictureProgram, kRoundedPictureProgram, kGlyphProgram, kPrograms };
    static constexpr Program kProgramOf[] = {kFillProgram, kPictureProgram, kRoundedPictureProgram,
                                             kRoundedPictureProgram, kGlyphProgram};
    struct Vertex {
        glm::vec2 position;
        glm::vec2 uv;
        glm::vec2 local;
        glm::vec4 color;
        glm::vec4 shape;
    };
    // Opposite corners of a piece: a at the bottom left, b at the top right.
    struct Span {
        glm::vec2 a;
        glm::vec2 b;
    };
    struct Run {
        Shade shade;
        GLuint texture;
        std::size_t first;
        std::size_t count;
    };
    void DrawPiece(const engine::UIPiece& piece);
    void DrawLabel(const engine::UIPiece& label);
    void SetClip(const std::optional<engine::Rect>& clip);
    void DrawFocusRing(const engine::Rect& rect, float alpha);
    void AddQuad(Shade shade, GLuint texture, Span position, Span uv, Span local, glm::vec4 color, glm::vec4 shape);

    TextShaper& shaper_;
    DetailMask& mask_;
    std::array<GlProgram, kPrograms> programs_;
    GLuint buffer_ = 0;
    TextureCache* textures_ = nullptr;
    Viewport viewport_;
    glm::vec2 canvasSize_{1.0f, 1.0f};
    float pixelsPerUnit_ = 1.0f;
    std::vector<Vertex> vertices_;
    std::vector<Run> runs_;
    std::optional<engine::Rect> clip_;
};

}  // namespace voxtrench
