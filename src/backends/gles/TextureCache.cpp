/*
 * Turns RGBA pictures and the glyph atlas into GL textures and hands back their names, with one
 * white texel returned for a picture that has no drawable pixels. Sprites are looked up by address
 * and uploaded when no matching copy exists, while the atlas has one texture that is patched by
 * rows. Each lookup stamps the copy with the frame counter, which EndFrame advances and compares
 * to delete stale copies. A GL context has to be current from construction to destruction.
 */
#include "backends/gles/TextureCache.hpp"

#include <array>

namespace voxtrench {
namespace {

constexpr std::uint64_t kUnusedFrames = 600;

GLuint MakeTexture(GLenum format, int width, int height, const void* pixels) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // OpenGL ES 2.0 guarantees sampling of sizes that are not powers of two only without mipmaps
    // and with clamped edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
    return texture;
}

}  // namespace

TextureCache::TextureCache() {
    constexpr std::array<std::uint8_t, 4> kWhite{255, 255, 255, 255};
    white_ = MakeTexture(GL_RGBA, 1, 1, kWhite.data());
}

TextureCache::~TextureCache() {
    for (const auto& [sprite, entry] : entries_)
        glDeleteTextures(1, &entry.texture);
    glDeleteTextures(1, &white_);
    if (glyphs_ != 0) glDeleteTextures(1, &glyphs_);
}

GLuint TextureCache::For(const engine::Sprite& sprite) {
    const bool drawable = sprite.width > 0 && sprite.height > 0 &&
                          sprite.rgba.size() == static_cast<std::size_t>(sprite.width) * sprite.height * 4;
    if (!drawable) return white_;
    auto known = entries_.find(&sprite);
    // A new sprite may lie at an old one's address, so a different pixel buffer or size also drops
    // the copy, and the code below uploads afresh.
    if (known != entries_.end() && (known->second.pixels != sprite.rgba.data() || known->second.width != sprite.width ||
                                    known->second.height != sprite.height)) {
        glDeleteTextures(1, &known->second.texture);
        entries_.erase(known);
        known = entries_.end();
    }
    if (known == entries_.end()) {
        const GLuint texture = MakeTexture(GL_RGBA, sprite.width, sprite.height, sprite.rgba.data());
        known = entries_.emplace(&sprite, Entry{texture, sprite.rgba.data(), sprite.width, sprite.height, 0}).first;
    }
    known->second.lastUsed = frame_;
    return known->second.texture;
}

GLuint TextureCache::Glyphs(GlyphAtlas& atlas) {
    if (glyphs_ == 0) {
        glyphs_ = MakeTexture(GL_RGBA, GlyphAtlas::kWidth, GlyphAtlas::kHeight, atlas.Pixels());
        atlas.MarkUploaded();
        return glyphs_;
    }
    const auto [first, last] = atlas.DirtyRows();
    if (last > first) {
        glBindTexture(GL_TEXTURE_2D, glyphs_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // The range leaves out `last`: rows 10 to 14 send 4 whole rows, starting 10 rows into the
        // pixels.
        glTexSubImage2D(
            GL_TEXTURE_2D, 0, 0, first, GlyphAtlas::kWidth, last - first, GL_RGBA, GL_UNSIGNED_BYTE,
            atlas.Pixels() + static_cast<std::size_t>(first) * GlyphAtlas::kWidth * GlyphAtlas::kTexelBytes);
        atlas.MarkUploaded();
    }
    return glyphs_;
}

void TextureCache::EndFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // A copy last used at frame 10 survives at 610 and goes when the counter reaches 611.
        if (frame_ - it->second.lastUsed > kUnusedFrames) {
            glDeleteTextures(1, &it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace voxtrench
