/*
 * Packs glyph bitmaps into one RGBA picture and remembers where each lies. Glyph looks a key up,
 * or has the source rasterise it and Place copy it onto the current shelf, widening the range of
 * rows to upload. When Place finds no room, full_ makes the next BeginFrame start over. References
 * from Glyph hold until then, so no text may keep them across frames.
 */
#include "backends/gles/GlyphAtlas.hpp"

#include <algorithm>
#include <cmath>
#include <new>

namespace voxtrench {
namespace {

// A hollow rectangle as a distance field of the same scale as the fonts' fields.
GlyphBitmap BoxBitmap(float pixelHeight) {
    // At 40 pixels the box is 20 by 28 inside a padding of 5, so the bitmap is 30 by 38 and the
    // pen advances 26. The vertical offset of -33 puts the lower outline on the baseline.
    constexpr int kPad = GlyphSource::kPadding;
    const int inner = static_cast<int>(pixelHeight * 0.5f);
    const int width = inner + 2 * kPad;
    const int height = static_cast<int>(pixelHeight * 0.7f) + 2 * kPad;
    const float stroke = pixelHeight * 0.04f;
    GlyphBitmap bitmap{width, height, 0.0f, 0.0f, static_cast<float>(inner) + pixelHeight * 0.15f, {}, {}};
    bitmap.offsetX = pixelHeight * 0.075f - kPad;
    bitmap.offsetY = -static_cast<float>(height - kPad);
    constexpr float kPerPixel = 128.0f / kPad;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Distance to the outline of the rectangle inset by the padding.
            const float dx = std::min(static_cast<float>(x - kPad), static_cast<float>(width - kPad - x));
            const float dy = std::min(static_cast<float>(y - kPad), static_cast<float>(height - kPad - y));
            // The smaller of dx and dy is negative outside the rectangle and positive inside;
            // dropping the sign makes values fall off both ways, which leaves the middle hollow.
            // With a stroke of 1.6, a texel on the outline gets 168, one pixel away 143 and two
            // away 117, already below the edge value of 128.
            const float toEdge = std::abs(std::min(dx, dy));
            const float value = 128.0f + (stroke - toEdge) * kPerPixel;
            bitmap.distances.push_back(static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f)));
        }
    }
    return bitmap;
}

}  // namespace

GlyphAtlas::GlyphAtlas(GlyphSource& source)
    : source_(source),
      pixels_(static_cast<std::uint8_t*>(std::calloc(static_cast<std::size_t>(kWidth) * kHeight, kTexelBytes))) {
    if (!pixels_) throw std::bad_alloc();
    Place(BoxBitmap(GlyphSource::kPixelHeight), box_);
}

const AtlasGlyph& GlyphAtlas::Glyph(GlyphKey key) {
    if (key.Missing()) return box_;
    const auto known = glyphs_.find(key);
    if (known != glyphs_.end()) return known->second;
    const auto bitmap = source_.Rasterize(key);
    // A glyph that can never be placed is stored as the box, so the source is not asked again for
    // it while the entry lasts.
    if (!bitmap || bitmap->width > kWidth || bitmap->height > kHeight) return glyphs_[key] = box_;
    AtlasGlyph glyph;
    if (!Place(*bitmap, glyph)) {
        // Not stored under the key, unlike above, so that the glyph is tried again once the atlas
        // has been emptied.
        full_ = true;
        return box_;
    }
    return glyphs_[key] = glyph;
}

// The page draws whole lines of some scripts as single pieces, which a long session may gather
// more of than the atlas holds.
void GlyphAtlas::BeginFrame() {
    if (!full_) return;
    full_ = false;
    glyphs_.clear();
    // After a failed Place, shelfY_ may lie just past the last row, hence the cap.
    const int used = std::min(shelfY_ + shelfHeight_, kHeight);
    std::fill_n(pixels_.get(), static_cast<std::size_t>(kWidth) * used * kTexelBytes, std::uint8_t{0});
    shelfX_ = 0;
    shelfY_ = 0;
    shelfHeight_ = 0;
    Place(BoxBitmap(GlyphSource::kPixelHeight), box_);
    // The erased rows must be uploaded as well as the new box, or the texture would keep old
    // glyphs there.
    dirtyFirst_ = 0;
    dirtyLast_ = std::max(dirtyLast_, used);
}

bool GlyphAtlas::Place(const GlyphBitmap& bitmap, AtlasGlyph& glyph) {
    glyph.advance = bitmap.advance;
    glyph.offset = {bitmap.offsetX, bitmap.offsetY};
    glyph.size = {static_cast<float>(bitmap.width), static_cast<float>(bitmap.height)};
    glyph.coloured = bitmap.Coloured();
    // A blank takes no room and succeeds even in a full atlas; only its advance matters.
    if (bitmap.width == 0 || bitmap.height == 0) return true;
    if (shelfX_ + bitmap.width > kWidth) {
        shelfY_ += shelfHeight_ + 1;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + bitmap.height > kHeight) return false;
    for (int row = 0; row < bitmap.height; ++row) {
        std::uint8_t* texel =
            pixels_.get() + (static_cast<std::ptrdiff_t>(shelfY_ + row) * kWidth + shelfX_) * kTexelBytes;
        const std::ptrdiff_t from = static_cast<std::ptrdiff_t>(row) * bitmap.width;
        if (glyph.coloured) {
            std::copy_n(bitmap.colours.begin() + from * kTexelBytes, bitmap.width * kTexelBytes, texel);
            continue;
        }
        for (int x = 0; x < bitmap.width; ++x, texel += kTexelBytes) {
            texel[0] = texel[1] = texel[2] = 255;
            texel[3] = bitmap.distances[static_cast<std::size_t>(from + x)];
        }
    }
    const glm::vec2 size{static_cast<float>(kWidth), static_cast<float>(kHeight)};
    glyph.uvMin = glm::vec2(static_cast<float>(shelfX_), static_cast<float>(shelfY_)) / size;
    glyph.uvMax =
        glm::vec2(static_cast<float>(shelfX_ + bitmap.width), static_cast<float>(shelfY_ + bitmap.height)) / size;
    // Equal ends mean an empty range, whose start must not take part in the minimum. The end can
    // always use the maximum because MarkUploaded resets both to 0.
    dirtyFirst_ = dirtyFirst_ == dirtyLast_ ? shelfY_ : std::min(dirtyFirst_, shelfY_);
    dirtyLast_ = std::max(dirtyLast_, shelfY_ + bitmap.height);
    // The spare texel, like the spare row between shelves, keeps blended samples at a glyph's
    // border from picking up its neighbour.
    shelfX_ += bitmap.width + 1;
    shelfHeight_ = std::max(shelfHeight_, bitmap.height);
    return true;
}

void GlyphAtlas::MarkUploaded() {
    dirtyFirst_ = 0;
    dirtyLast_ = 0;
}

}  // namespace voxtrench
