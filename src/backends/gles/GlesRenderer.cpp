/*
 * Composes a frame from the stage, the UI and an overlay, either straight into the window's
 * framebuffer or through a smaller offscreen picture that is then stretched. Draw fits the game's
 * shape into the window, scales the rendering size to that part and picks the path. The drawers
 * share mask_, which is reset before they run and read by Blit once they are done. Both paths end
 * with textures_.EndFrame, and ReadPixels relies on the window size that the last Draw stored.
 */
#include "backends/gles/GlesRenderer.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "backends/gles/Shaders.hpp"

namespace voxtrench {
namespace {

// Around the game's picture when the window's shape differs from the screen's.
constexpr std::array<float, 3> kMargin{0.06f, 0.07f, 0.09f};
// Behind the stage, where no background reaches.
constexpr std::array<float, 3> kStageClear{0.05f, 0.06f, 0.09f};

}  // namespace

GlesRenderer::GlesRenderer(GlyphSource& glyphs)
    : atlas_(glyphs),
      shaper_(glyphs, atlas_),
      stage_(shaper_),
      ui_(shaper_, mask_),
      blit_(kBlitVertexShader, kBlitFragmentShader, {"aPosition"}) {
    // Holds the triangle corners of the stretch; Stretch refills it before each of its draws.
    glGenBuffers(1, &tiles_);
    GLint depthBits = 0;
    // The depth bits belong to whichever framebuffer is bound, so the window's own is bound before
    // asking. With none, Draw goes offscreen even at full size.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    windowHasDepth_ = depthBits > 0;
}

// Takes the full window width first and falls back to the full height when that would be too tall,
// then centres the result. A 1920 by 1080 screen in a 1600 by 1200 window gives 1600 by 900 at (0,
// 150). Sizes below one count as one, so neither division meets a zero.
Viewport GlesRenderer::Fit(const FrameSizes& sizes) {
    const float screenAspect =
        static_cast<float>(std::max(sizes.screenWidth, 1)) / static_cast<float>(std::max(sizes.screenHeight, 1));
    const float windowWidth = static_cast<float>(std::max(sizes.windowWidth, 1));
    const float windowHeight = static_cast<float>(std::max(sizes.windowHeight, 1));
    float width = windowWidth;
    float height = width / screenAspect;
    if (height > windowHeight) {
        height = windowHeight;
        width = height * screenAspect;
    }
    const int w = std::max(1, static_cast<int>(std::lround(width)));
    const int h = std::max(1, static_cast<int>(std::lround(height)));
    return {(sizes.windowWidth - w) / 2, (sizes.windowHeight - h) / 2, w, h};
}

void GlesRenderer::Draw(const engine::DrawList& frame, const FrameSizes& sizes, const Overlay& overlay) {
    windowWidth_ = sizes.windowWidth;
    windowHeight_ = sizes.windowHeight;
    // Must precede all text of the frame: it may empty the atlas, which voids the glyph positions
    // handed out earlier.
    atlas_.BeginFrame();
    const Viewport viewport = Fit(sizes);
    // The display set-up asks for a share of the screen; the window gets the same share of its own.
    const auto share = [](int part, int whole, int window) {
        // Rendering 960 of a 1920 wide screen is a half, so a 1600 wide viewport gets 800 pixels.
        // A request at or above the screen's size clamps to exactly 1.0 and yields the viewport's
        // own size, which is what lets the direct path below be chosen.
        const double fraction =
            std::clamp(static_cast<double>(part) / static_cast<double>(std::max(whole, 1)), 0.0, 1.0);
        return std::max(1, static_cast<int>(fraction * window));
    };
    const int renderWidth = share(sizes.renderWidth, sizes.screenWidth, viewport.width);
    const int renderHeight = share(sizes.renderHeight, sizes.screenHeight, viewport.height);
    mask_.Reset(renderWidth, renderHeight);
    // A window whose pixels are already the rendering resolution's (the page's canvas, which the
    // browser stretches) is drawn into directly, where it has a depth buffer.
    if (windowHasDepth_ && renderWidth == viewport.width && renderHeight == viewport.height) {
        DrawDirect(frame, sizes, viewport, overlay);
        return;
    }
    // The UI goes into the same lowered-resolution picture as the stage, as on a phone whose
    // resolution is lowered, so that one stretch covers both and the UI costs a fraction of the pixels.
    const bool offscreen = target_.Bind(renderWidth, renderHeight);
    // When the target cannot be bound the stage is left out for this frame, and the UI goes
    // directly to the window over the margin colour.
    if (offscreen) {
        glClearColor(kStageClear[0], kStageClear[1], kStageClear[2], 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        stage_.Draw(frame.stage, textures_, renderWidth, renderHeight, mask_);
        DrawUI(frame, {0, 0, renderWidth, renderHeight}, overlay);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, sizes.windowWidth, sizes.windowHeight);
    // The picture overwrites the part of the window it covers, so only margins need a clear.
    const bool covered = offscreen && viewport.width == sizes.windowWidth && viewport.height == sizes.windowHeight;
    if (!covered) {
        glClearColor(kMargin[0], kMargin[1], kMargin[2], 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    if (offscreen) {
        Blit(viewport, renderWidth, renderHeight);
    } else {
        DrawUI(frame, viewport, overlay);
    }
    textures_.EndFrame();
}

void GlesRenderer::DrawDirect(const engine::DrawList& frame, const FrameSizes& sizes, Viewport viewport,
                              const Overlay& overlay) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, sizes.windowWidth, sizes.windowHeight);
    glClearColor(kMargin[0], kMargin[1], kMargin[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // glClear ignores the viewport but obeys the scissor, so the scissor confines the stage's
    // colour to the game's part and leaves the margins as they are. Depth was already cleared for
    // the whole window.
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport.x, viewport.y, viewport.width, viewport.height);
    glClearColor(kStageClear[0], kStageClear[1], kStageClear[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    stage_.Draw(frame.stage, textures_, viewport.width, viewport.height, mask_);
    DrawUI(frame, viewport, overlay);
    textures_.EndFrame();
}

// The overlay may be empty; otherwise it uses the same drawer after the canvases, so Flush has to
// follow both. The scissor test is switched off at the end because it would also clip later clears
// and the stretch.
void GlesRenderer::DrawUI(const engine::DrawList& frame, Viewport viewport, const Overlay& overlay) {
    ui_.Draw(frame.canvases, textures_, viewport);
    if (overlay) overlay(ui_, viewport, textures_);
    ui_.Flush();
    glDisable(GL_SCISSOR_TEST);
}

void GlesRenderer::Blit(Viewport viewport, int pictureWidth, int pictureHeight) {
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    blit_.Use();
    glUniform1i(blit_.Uniform("uTexture"), 0);
    glUniform2f(blit_.Uniform("uPictureSize"), static_cast<float>(pictureWidth), static_cast<float>(pictureHeight));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, target_.Texture());
    glBindBuffer(GL_ARRAY_BUFFER, tiles_);
    glEnableVertexAttribArray(0);
    // This program reads location 0 only, so arrays that other drawers may have enabled are turned
    // off and the draw does not depend on their buffers.
    for (GLuint location = 1; location < 6; ++location)
        glDisableVertexAttribArray(location);
    // Cover puts each tile in exactly one of the two lists, so the passes never overlap, their
    // order does not matter, and together they fill the whole viewport. That is why Draw can skip
    // the clear when there are no margins.
    mask_.Cover(detailed_, smooth_);
    Stretch(smooth_, GL_NEAREST);
    Stretch(detailed_, GL_LINEAR);
}

// Expects the picture's texture and the tiles_ buffer to be bound, as Blit leaves them. The filter
// is state of the texture, not of the draw call, so it is set anew for each pass.
void GlesRenderer::Stretch(const std::vector<glm::vec2>& corners, GLint filter) {
    if (corners.empty()) return;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(glm::vec2)), corners.data(),
                 GL_STREAM_DRAW);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(corners.size()));
}

FramePixels GlesRenderer::ReadPixels() const {
    FramePixels frame;
    frame.width = windowWidth_;
    frame.height = windowHeight_;
    const std::size_t row = static_cast<std::size_t>(frame.width) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(frame.height));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Makes every row exactly width * 4 bytes, as the buffer's size and the offsets below assume.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, frame.width, frame.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    frame.rgba.resize(bottomUp.size());
    // OpenGL returns the bottom row first while FramePixels starts at the top, so of three rows,
    // row 0 is copied from row 2.
    for (int y = 0; y < frame.height; ++y) {
        std::copy_n(
            bottomUp.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(frame.height - 1 - y)), row,
            frame.rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)));
    }
    // The window's alpha is whatever drawing left there; forcing it to 255 keeps the picture
    // opaque.
    for (std::size_t i = 3; i < frame.rgba.size(); i += 4)
        frame.rgba[i] = 255;
    return frame;
}

}  // namespace voxtrench
