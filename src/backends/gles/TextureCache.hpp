#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <map>

#include "backends/gles/GlyphAtlas.hpp"
#include "engine/Sprite.hpp"

namespace voxtrench {

// GPU copies of the pictures the scenes made, uploaded on first use. A copy nothing drew for a
// while goes: the ranking screen's pictures leave with its scene, and a new picture may later be
// made where an old one was.
class TextureCache {
public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    GLuint For(const engine::Sprite& sprite);
    // One white pixel, what a plain fill is a picture of.
    GLuint White() const { return white_; }
    // The glyph atlas, with what changed in it since the last call uploaded.
    GLuint Glyphs(GlyphAtlas& atlas);
    // Ends a frame: forgets the copies unused for many frames.
    void EndFrame();

private:
    struct Entry {
        GLuint texture;
        const std::uint8_t* pixels;
        int width;
        int height;
        std::uint64_t lastUsed;
    };

    GLuint white_ = 0;
    GLuint glyphs_ = 0;
    std::map<const engine::Sprite*, Entry> entries_;
    std::uint64_t frame_ = 0;
};

}  // namespace voxtrench
