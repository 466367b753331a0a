#pragma once

#include <functional>
#include <memory>

#include "backends/gles/DetailMask.hpp"
#include "backends/gles/GlProgram.hpp"
#include "backends/gles/GlScreenCapture.hpp"
#include "backends/gles/GlyphAtlas.hpp"
#include "backends/gles/OffscreenTarget.hpp"
#include "backends/gles/StageDrawer.hpp"
#include "backends/gles/TextShaper.hpp"
#include "backends/gles/TextureCache.hpp"
#include "backends/gles/UIDrawer.hpp"

namespace voxtrench {

struct FrameSizes {
    // What the display set-up asked the stage to be drawn at, of the screen the game laid itself
    // out for; the window's picture keeps that share and that shape.
    int renderWidth;
    int renderHeight;
    int screenWidth;
    int screenHeight;
    // The window's drawable pixels.
    int windowWidth;
    int windowHeight;
};

// Draws a frame's draw list: the stage, the UI and the desktop's overlays at the lowered resolution into an
// offscreen picture, stretched over the game's part of the window: blended where the picture has
// edges, nearest where it is smooth. Needs a current OpenGL ES 2.0
// context for its whole life.
class GlesRenderer {
public:
    using Overlay = std::function<void(UIDrawer& drawer, Viewport viewport, TextureCache& textures)>;

    // The glyphs come from `glyphs`, which outlives the renderer.
    explicit GlesRenderer(GlyphSource& glyphs);

    void Draw(const engine::DrawList& frame, const FrameSizes& sizes, const Overlay& overlay);
    // What the window shows now; call after Draw, before the buffers are swapped.
    FramePixels ReadPixels() const;
    // The part of the window the game fills, keeping the screen's shape.
    static Viewport Fit(const FrameSizes& sizes);

private:
    void DrawDirect(const engine::DrawList& frame, const FrameSizes& sizes, Viewport viewport, const Overlay& overlay);
    void DrawUI(const engine::DrawList& frame, Viewport viewport, const Overlay& overlay);
    void Blit(Viewport viewport, int pictureWidth, int pictureHeight);
    void Stretch(const std::vector<glm::vec2>& corners, GLint filter);

    GlyphAtlas atlas_;
    TextShaper shaper_;
    TextureCache textures_;
    DetailMask mask_;
    StageDrawer stage_;
    UIDrawer ui_;
    OffscreenTarget target_;
    GlProgram blit_;
    GLuint tiles_ = 0;
    std::vector<glm::vec2> detailed_;
    std::vector<glm::vec2> smooth_;
    bool windowHasDepth_ = false;
    int windowWidth_ = 0;
    int windowHeight_ = 0;
};

}  // namespace voxtrench
