/*
 * Maps a font file and opens its bytes with up to three libraries: HarfBuzz for shaping and
 * advances, stb_truetype for outlines, FreeType for coloured glyphs. Load settles which of them
 * can serve the file, and one scale from font units to pixels that shaping, metrics and drawing
 * then share. Rasterize tries colour first and falls back to a distance field of the outline. The
 * mapping must outlive the library objects, which read it in place.
 */
#include "backends/linux/FontFace.hpp"

#include <fcntl.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ot.h>
#include <hb.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <cmath>

namespace voxtrench {
namespace {

// A picture of premultiplied BGRA pixels made `shrink` times its size, each pixel the mean of those
// it covers, as RGBA that is not premultiplied: an emoji font's bitmaps come at one size, several
// times the game's.
std::vector<std::uint8_t> Resized(const FT_Bitmap& source, float shrink, int width, int height) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    const auto columns = static_cast<int>(source.width);
    const auto rows = static_cast<int>(source.rows);
    for (int y = 0; y < height; ++y) {
        // The source rows this row covers, half open and at least one: at a shrink of 0.25, row 1
        // takes source rows 4 to 7. The columns below work the same way.
        const int top = std::min(static_cast<int>(static_cast<float>(y) / shrink), rows - 1);
        const int bottom = std::clamp(static_cast<int>(std::ceil(static_cast<float>(y + 1) / shrink)), top + 1, rows);
        for (int x = 0; x < width; ++x) {
            const int left = std::min(static_cast<int>(static_cast<float>(x) / shrink), columns - 1);
            const int right =
                std::clamp(static_cast<int>(std::ceil(static_cast<float>(x + 1) / shrink)), left + 1, columns);
            float sum[4] = {};
            for (int sy = top; sy < bottom; ++sy) {
                const unsigned char* row = source.buffer + static_cast<std::ptrdiff_t>(sy) * source.pitch;
                for (int sx = left; sx < right; ++sx) {
                    for (int channel = 0; channel < 4; ++channel)
                        sum[channel] += row[sx * 4 + channel];
                }
            }
            const auto count = static_cast<float>((bottom - top) * (right - left));
            std::uint8_t* pixel = pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4;
            const float alpha = sum[3] / count;
            pixel[3] = static_cast<std::uint8_t>(std::lround(alpha));
            // A fully transparent pixel stays at the zeros it was filled with; dividing by its
            // alpha would be a division by zero.
            if (sum[3] <= 0.0f) continue;
            // Dividing by the summed alpha undoes the premultiplication, and 2 - channel turns BGR
            // into RGB: a mean blue of 64 under a mean alpha of 128 is stored as 127 in the third
            // byte.
            for (int channel = 0; channel < 3; ++channel)
                pixel[2 - channel] = static_cast<std::uint8_t>(std::min(255.0f, 255.0f * sum[channel] / sum[3]));
        }
    }
    return pixels;
}

}  // namespace

// Defined only here, so the header needs no stb_truetype; the destructor has to be defined below
// it, where the type is complete.
struct FontFace::Info {
    stbtt_fontinfo font;
};

// The order matters: the FreeType face goes before its library, and the mapping last, since both
// FreeType and HarfBuzz hold pointers into it.
FontFace::~FontFace() {
    if (colour_ != nullptr) FT_Done_Face(colour_);
    if (freetype_ != nullptr) FT_Done_FreeType(freetype_);
    hb_font_destroy(shaper_);
    if (data_ != nullptr) munmap(const_cast<unsigned char*>(data_), size_);
}

std::unique_ptr<FontFace> FontFace::Load(const std::filesystem::path& path, int index, float pixelHeight) {
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return nullptr;
    struct stat status {};
    void* mapped = MAP_FAILED;
    if (fstat(file, &status) == 0 && status.st_size > 0) {
        mapped = mmap(nullptr, static_cast<std::size_t>(status.st_size), PROT_READ, MAP_PRIVATE, file, 0);
    }
    // The mapping stays valid after its file is closed.
    close(file);
    if (mapped == MAP_FAILED) return nullptr;
    // From here the face owns the mapping, so each early return below unmaps it through the
    // destructor.
    std::unique_ptr<FontFace> face(new FontFace());
    face->data_ = static_cast<const unsigned char*>(mapped);
    face->size_ = static_cast<std::size_t>(status.st_size);
    face->info_ = std::make_unique<Info>();
    // HarfBuzz reads the same mapped bytes, and works in the font's own units as stb_truetype does.
    hb_blob_t* blob = hb_blob_create(reinterpret_cast<const char*>(face->data_), static_cast<unsigned>(face->size_),
                                     HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t* shaped = hb_face_create(blob, static_cast<unsigned>(index));
    const bool coloured = hb_ot_color_has_png(shaped) != 0 || hb_ot_color_has_layers(shaped) != 0;
    face->shaper_ = hb_font_create(shaped);
    // The font keeps its own reference to the face, and the face to the blob, so only the local
    // references are dropped here.
    hb_face_destroy(shaped);
    hb_blob_destroy(blob);
    const int offset = stbtt_GetFontOffsetForIndex(face->data_, index);
    // False for a font without outlines stb_truetype can read, such as one of bitmaps alone; info_
    // must not be used for glyphs then.
    face->outlines_ = offset >= 0 && stbtt_InitFont(&face->info_->font, face->data_, offset) != 0;
    if (coloured && FT_Init_FreeType(&face->freetype_) == 0 &&
        FT_New_Memory_Face(face->freetype_, face->data_, static_cast<FT_Long>(face->size_), index, &face->colour_) !=
            0) {
        face->colour_ = nullptr;
    }
    // Past this point at least one of outlines_ and colour_ is set, which GlyphIndex and Rasterize
    // rely on when they pick the other.
    if (!face->outlines_ && face->colour_ == nullptr) return nullptr;
    int ascent = 0;
    int descent = 0;
    int gap = 0;
    if (face->outlines_) {
        stbtt_GetFontVMetrics(&face->info_->font, &ascent, &descent, &gap);
    } else {
        // FreeType leaves a font of bitmaps without the metrics of its outlines; HarfBuzz reads them.
        hb_font_extents_t extents{};
        hb_font_get_h_extents(face->shaper_, &extents);
        ascent = extents.ascender;
        descent = extents.descender;
        gap = extents.line_gap;
    }
    // Descent is normally negative, below the baseline. Without a positive height between the two,
    // the scale would be infinite or negative.
    if (ascent <= descent) return nullptr;
    // For example, ascent 1500 and descent -500 at 32 pixels give a scale of 0.016, an ascent of
    // 24 pixels and, with a line gap of 100, a line height of 33.6.
    face->scale_ = pixelHeight / static_cast<float>(ascent - descent);
    face->ascent_ = static_cast<float>(ascent) * face->scale_;
    face->lineHeight_ = static_cast<float>(ascent - descent + gap) * face->scale_;
    return face;
}

std::uint32_t FontFace::GlyphIndex(std::uint32_t codePoint) const {
    if (!outlines_) return FT_Get_Char_Index(colour_, codePoint);
    return static_cast<std::uint32_t>(stbtt_FindGlyphIndex(&info_->font, static_cast<int>(codePoint)));
}

void FontFace::Shape(std::u32string_view line, std::size_t start, std::size_t length, bool rightToLeft,
                     std::uint32_t font, std::vector<ShapedGlyph>& glyphs) const {
    hb_buffer_t* buffer = hb_buffer_create();
    // The whole line is passed as context, but only `length` characters from `start` become
    // glyphs.
    hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(line.data()), static_cast<int>(line.size()),
                        static_cast<unsigned>(start), static_cast<int>(length));
    hb_buffer_set_direction(buffer, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    // Fills in script and language from the text; the direction set above is kept.
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(shaper_, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    for (unsigned i = 0; i < count; ++i) {
        ShapedGlyph glyph;
        // After shaping, codepoint holds a glyph index rather than a character. Glyph 0, a missing
        // one, leaves the key at its default but still brings its advance.
        if (infos[i].codepoint != 0) glyph.key = {font, infos[i].codepoint};
        glyph.advance = static_cast<float>(positions[i].x_advance) * scale_;
        // HarfBuzz measures y upwards, the game's offsets downwards.
        glyph.offset = {static_cast<float>(positions[i].x_offset) * scale_,
                        -static_cast<float>(positions[i].y_offset) * scale_};
        glyphs.push_back(glyph);
    }
    hb_buffer_destroy(buffer);
}

std::optional<GlyphBitmap> FontFace::Rasterize(std::uint32_t index) const {
    const int glyph = static_cast<int>(index);
    if (glyph == 0) return std::nullopt;
    if (colour_ != nullptr) {
        if (auto coloured = RasterizeInColour(index)) return coloured;
        // A blank of an emoji font, or a glyph it has no colours for.
        if (!outlines_) return GlyphBitmap{0, 0, 0.0f, 0.0f, Advance(index), {}, {}};
    }
    GlyphBitmap bitmap;
    int advance = 0;
    int bearing = 0;
    stbtt_GetGlyphHMetrics(&info_->font, glyph, &advance, &bearing);
    bitmap.advance = static_cast<float>(advance) * scale_;
    constexpr unsigned char kOnEdge = 128;
    // The field is 128 on the outline and loses this much per pixel outwards, so it reaches 0 just
    // at the edge of the padding.
    constexpr float kPerPixel = static_cast<float>(kOnEdge) / static_cast<float>(GlyphSource::kPadding);
    int x = 0;
    int y = 0;
    unsigned char* field = stbtt_GetGlyphSDF(&info_->font, scale_, glyph, GlyphSource::kPadding, kOnEdge, kPerPixel,
                                             &bitmap.width, &bitmap.height, &x, &y);
    // A blank such as a space has no field; it still carries its advance.
    if (field == nullptr) return bitmap;
    bitmap.offsetX = static_cast<float>(x);
    bitmap.offsetY = static_cast<float>(y);
    bitmap.distances.assign(field, field + static_cast<std::size_t>(bitmap.width) * bitmap.height);
    stbtt_FreeSDF(field, nullptr);
    return bitmap;
}

float FontFace::Advance(std::uint32_t glyph) const {
    return static_cast<float>(hb_font_get_glyph_h_advance(shaper_, glyph)) * scale_;
}

// A font of bitmaps is drawn at its size nearest above the game's and shrunk; a font of coloured
// layers is drawn at the game's size.
std::optional<GlyphBitmap> FontFace::RasterizeInColour(std::uint32_t glyph) const {
    // Pixels per em, which differs from the pixel height the face was loaded for: a scale of 0.016
    // with 1000 units per em gives 16.
    const float perEm = scale_ * static_cast<float>(hb_face_get_upem(hb_font_get_face(shaper_)));
    if (FT_IS_SCALABLE(colour_)) {
        // Sizing and loading change the state of the shared FreeType face, although this method is
        // const.
        if (FT_Set_Pixel_Sizes(colour_, 0, static_cast<FT_UInt>(std::lround(perEm))) != 0) return std::nullopt;
    } else {
        // The smallest size at least the game's, or else the largest.
        const auto ppem = [&](int at) { return static_cast<float>(colour_->available_sizes[at].y_ppem) / 64.0f; };
        int best = 0;
        for (int size = 1; size < colour_->num_fixed_sizes; ++size) {
            const bool fits = ppem(size) >= perEm;
            // For 40 pixels among sizes 20, 109 and 136, 109 replaces 20 because 20 is too small,
            // and 136 is then passed over as larger than needed. For 200 pixels none fits, and the
            // largest so far wins each time, ending at 136.
            if (fits ? ppem(best) < perEm || ppem(size) < ppem(best) : ppem(best) < perEm && ppem(size) > ppem(best))
                best = size;
        }
        if (colour_->num_fixed_sizes == 0 || FT_Select_Size(colour_, best) != 0) return std::nullopt;
    }
    if (FT_Load_Glyph(colour_, glyph, FT_LOAD_COLOR) != 0) return std::nullopt;
    FT_GlyphSlot slot = colour_->glyph;
    // Bitmap glyphs arrive ready; coloured layers arrive as an outline and are blended into BGRA
    // by this call.
    if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
        return std::nullopt;
    const FT_Bitmap& source = slot->bitmap;
    // A glyph without colours renders in another pixel mode, and returning none lets Rasterize
    // fall back to its outline.
    if (source.pixel_mode != FT_PIXEL_MODE_BGRA || source.width == 0 || source.rows == 0) return std::nullopt;
    // Drawn at 109 for a wanted 40, the factor is about 0.367, so a bitmap 136 wide becomes 50.
    // Layers were drawn at the rounded size, so their factor stays near 1.
    const float shrink = perEm / static_cast<float>(std::max<FT_UShort>(colour_->size->metrics.y_ppem, 1));
    GlyphBitmap bitmap;
    bitmap.width = std::max(1, static_cast<int>(std::lround(static_cast<float>(source.width) * shrink)));
    bitmap.height = std::max(1, static_cast<int>(std::lround(static_cast<float>(source.rows) * shrink)));
    bitmap.offsetX = static_cast<float>(slot->bitmap_left) * shrink;
    bitmap.offsetY = -static_cast<float>(slot->bitmap_top) * shrink;
    // Taken from HarfBuzz rather than the scaled bitmap, so it rests on the same font units and
    // scale as the shaped line.
    bitmap.advance = Advance(glyph);
    // The slot's bitmap belongs to FreeType and is replaced by the next glyph loaded, so its
    // pixels are copied out here.
    bitmap.colours = Resized(source, shrink, bitmap.width, bitmap.height);
    return bitmap;
}

}  // namespace voxtrench
