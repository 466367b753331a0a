#include "backends/gles/GlesRenderer.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>

namespace voxtrench {
namespace {

// Around the game's picture when the window's shape differs from the screen's.
constexpr std::array<float, 3> kMargin{0.06f, 0.07f, 0.09f};
// Behind the stage, where no background reaches.
constexpr std::array<float, 3> kStageClear{0.05f, 0.06f, 0.09f};

}  // namespace

GlesRenderer::GlesRenderer(GlyphSource& glyphs)
    : atlas_(glyphs), shaper_(atlas_), stage_(shaper_), ui_(shaper_, mask_, panels_) {
    glGenBuffers(1, &tiles_);
    GLint depthBits = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    windowHasDepth_ = depthBits > 0;
}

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

void GlesRenderer::Draw(const engine::Runtime& runtime, const FrameSizes& sizes, double realTime,
                        const Overlay& overlay) {
    windowWidth_ = sizes.windowWidth;
    windowHeight_ = sizes.windowHeight;
    const Viewport viewport = Fit(sizes);
    // The display set-up asks for a share of the screen; the window gets the same share of its own.
    const auto share = [](int part, int whole, int window) {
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
        DrawDirect(runtime, sizes, viewport, realTime, overlay);
        return;
    }
    // The UI goes into the same lowered-resolution picture as the stage, as on a phone whose
    // resolution is lowered, so that one stretch covers both and the UI costs a fraction of the pixels.
    const bool offscreen = target_.Bind(renderWidth, renderHeight);
    if (offscreen) {
        glClearColor(kStageClear[0], kStageClear[1], kStageClear[2], 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        stage_.Draw(runtime, textures_, renderWidth, renderHeight, mask_);
        DrawUI(runtime, {0, 0, renderWidth, renderHeight}, realTime, overlay);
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
        DrawUI(runtime, viewport, realTime, overlay);
    }
    textures_.EndFrame();
}

void GlesRenderer::DrawDirect(const engine::Runtime& runtime, const FrameSizes& sizes, Viewport viewport,
                              double realTime, const Overlay& overlay) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, sizes.windowWidth, sizes.windowHeight);
    glClearColor(kMargin[0], kMargin[1], kMargin[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport.x, viewport.y, viewport.width, viewport.height);
    glClearColor(kStageClear[0], kStageClear[1], kStageClear[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    stage_.Draw(runtime, textures_, viewport.width, viewport.height, mask_);
    DrawUI(runtime, viewport, realTime, overlay);
    textures_.EndFrame();
}

void GlesRenderer::DrawUI(const engine::Runtime& runtime, Viewport viewport, double realTime, const Overlay& overlay) {
    ui_.Draw(runtime, textures_, viewport, realTime);
    if (overlay) overlay(ui_, viewport, textures_);
    ui_.Flush();
    glDisable(GL_SCISSOR_TEST);
}

// With the UI's picture program, the picture's pixels mapped over the viewport, in white.
void GlesRenderer::Blit(Viewport viewport, int pictureWidth, int pictureHeight) {
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    const glm::vec2 size(static_cast<float>(pictureWidth), static_cast<float>(pictureHeight));
    const glm::mat4 projection = glm::ortho(0.0f, size.x, 0.0f, size.y);
    GlProgram& picture = panels_[PanelPrograms::kPicture];
    picture.Use();
    glUniformMatrix4fv(picture.Uniform("uProjection"), 1, GL_FALSE, &projection[0][0]);
    glUniform1i(picture.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, target_.Texture());
    glBindBuffer(GL_ARRAY_BUFFER, tiles_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    for (GLuint location = 2; location < 6; ++location)
        glDisableVertexAttribArray(location);
    glVertexAttrib4f(3, 1.0f, 1.0f, 1.0f, 1.0f);
    mask_.Cover(detailed_, smooth_);
    Stretch(smooth_, size, GL_NEAREST);
    Stretch(detailed_, size, GL_LINEAR);
}

void GlesRenderer::Stretch(const std::vector<glm::vec2>& corners, glm::vec2 pictureSize, GLint filter) {
    if (corners.empty()) return;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    stretched_.clear();
    for (const glm::vec2& corner : corners) {
        stretched_.push_back(corner);
        stretched_.push_back(corner / pictureSize);
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(stretched_.size() * sizeof(glm::vec2)), stretched_.data(),
                 GL_STREAM_DRAW);
    const auto stride = static_cast<GLsizei>(2 * sizeof(glm::vec2));
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(sizeof(glm::vec2)));
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(corners.size()));
}

FramePixels GlesRenderer::ReadPixels() const {
    FramePixels frame;
    frame.width = windowWidth_;
    frame.height = windowHeight_;
    const std::size_t row = static_cast<std::size_t>(frame.width) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(frame.height));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, frame.width, frame.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    frame.rgba.resize(bottomUp.size());
    for (int y = 0; y < frame.height; ++y) {
        std::copy_n(
            bottomUp.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(frame.height - 1 - y)), row,
            frame.rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)));
    }
    for (std::size_t i = 3; i < frame.rgba.size(); i += 4)
        frame.rgba[i] = 255;
    return frame;
}

}  // namespace voxtrench
