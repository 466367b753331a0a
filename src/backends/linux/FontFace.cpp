/*
 * Maps a font file into memory and lets two libraries read the same bytes: HarfBuzz turns text
 * into positioned glyphs, and stb_truetype finds glyphs, measures them and draws them as distance
 * fields. Load builds everything and returns null on failure. Both libraries work in font units,
 * and scale_ turns their results into pixels. Glyph indices link the two, so a glyph from Shape
 * can be given to Rasterize.
 */
#include "backends/linux/FontFace.hpp"

#include <fcntl.h>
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

namespace voxtrench {

struct FontFace::Info {
    stbtt_fontinfo font;
};

FontFace::~FontFace() {
    // The shaper goes before the mapping it reads from. Both steps also cope with a face that Load
    // gave up on halfway.
    hb_font_destroy(shaper_);
    if (data_ != nullptr) munmap(const_cast<unsigned char*>(data_), size_);
}

std::unique_ptr<FontFace> FontFace::Load(const std::filesystem::path& path, int index, float pixelHeight) {
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return nullptr;
    struct stat status {};
    void* mapped = MAP_FAILED;
    // An empty file cannot be mapped, so it leaves MAP_FAILED in place and ends as a failed load.
    if (fstat(file, &status) == 0 && status.st_size > 0) {
        mapped = mmap(nullptr, static_cast<std::size_t>(status.st_size), PROT_READ, MAP_PRIVATE, file, 0);
    }
    // The mapping stays valid after its descriptor is closed.
    close(file);
    if (mapped == MAP_FAILED) return nullptr;
    // From here the face owns the mapping, so the early return below unmaps it through the
    // destructor.
    std::unique_ptr<FontFace> face(new FontFace());
    face->data_ = static_cast<const unsigned char*>(mapped);
    face->size_ = static_cast<std::size_t>(status.st_size);
    face->info_ = std::make_unique<Info>();
    const int offset = stbtt_GetFontOffsetForIndex(face->data_, index);
    if (offset < 0 || stbtt_InitFont(&face->info_->font, face->data_, offset) == 0) return nullptr;
    face->scale_ = stbtt_ScaleForPixelHeight(&face->info_->font, pixelHeight);
    // HarfBuzz reads the same mapped bytes, and works in the font's own units as stb_truetype does.
    hb_blob_t* blob = hb_blob_create(reinterpret_cast<const char*>(face->data_), static_cast<unsigned>(face->size_),
                                     HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t* shaped = hb_face_create(blob, static_cast<unsigned>(index));
    face->shaper_ = hb_font_create(shaped);
    // The font holds a reference to the face, and the face to the blob, so dropping these two
    // leaves them alive until the font is destroyed.
    hb_face_destroy(shaped);
    hb_blob_destroy(blob);
    int ascent = 0;
    int descent = 0;
    int gap = 0;
    stbtt_GetFontVMetrics(&face->info_->font, &ascent, &descent, &gap);
    face->ascent_ = static_cast<float>(ascent) * face->scale_;
    face->lineHeight_ = static_cast<float>(ascent - descent + gap) * face->scale_;
    return face;
}

std::uint32_t FontFace::GlyphIndex(std::uint32_t codePoint) const {
    // A character the font lacks gives 0, the index Rasterize refuses.
    return static_cast<std::uint32_t>(stbtt_FindGlyphIndex(&info_->font, static_cast<int>(codePoint)));
}

void FontFace::Shape(std::u32string_view line, std::size_t start, std::size_t length, bool rightToLeft,
                     std::uint32_t font, std::vector<ShapedGlyph>& glyphs) const {
    hb_buffer_t* buffer = hb_buffer_create();
    // The whole line is passed although only one stretch is shaped, so that letters at its ends
    // can take the forms their neighbours call for, as in Arabic.
    hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(line.data()), static_cast<int>(line.size()),
                        static_cast<unsigned>(start), static_cast<int>(length));
    hb_buffer_set_direction(buffer, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    // Fills in only what is unset, so the direction given above stays and the script comes from
    // the text.
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(shaper_, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    for (unsigned i = 0; i < count; ++i) {
        ShapedGlyph glyph;
        // After shaping, codepoint holds a glyph index. For 0, the missing glyph, the key keeps
        // its default but the advance still counts.
        if (infos[i].codepoint != 0) glyph.key = {font, infos[i].codepoint};
        glyph.advance = static_cast<float>(positions[i].x_advance) * scale_;
        // HarfBuzz measures y upwards; the sign is turned for offsets that grow downwards.
        glyph.offset = {static_cast<float>(positions[i].x_offset) * scale_,
                        -static_cast<float>(positions[i].y_offset) * scale_};
        glyphs.push_back(glyph);
    }
    hb_buffer_destroy(buffer);
}

std::optional<GlyphBitmap> FontFace::Rasterize(std::uint32_t index) const {
    const int glyph = static_cast<int>(index);
    if (glyph == 0) return std::nullopt;
    GlyphBitmap bitmap;
    int advance = 0;
    int bearing = 0;
    stbtt_GetGlyphHMetrics(&info_->font, glyph, &advance, &bearing);
    bitmap.advance = static_cast<float>(advance) * scale_;
    constexpr unsigned char kOnEdge = 128;
    // The field falls from 128 at the outline to 0 at the padding's outer edge; a padding of 8,
    // for instance, would mean 16 per pixel.
    constexpr float kPerPixel = static_cast<float>(kOnEdge) / static_cast<float>(GlyphSource::kPadding);
    int x = 0;
    int y = 0;
    unsigned char* field = stbtt_GetGlyphSDF(&info_->font, scale_, glyph, GlyphSource::kPadding, kOnEdge, kPerPixel,
                                             &bitmap.width, &bitmap.height, &x, &y);
    // A glyph without an outline, such as a space, has no field but still moves the pen by its
    // advance.
    if (field == nullptr) return bitmap;
    bitmap.offsetX = static_cast<float>(x);
    bitmap.offsetY = static_cast<float>(y);
    bitmap.distances.assign(field, field + static_cast<std::size_t>(bitmap.width) * bitmap.height);
    stbtt_FreeSDF(field, nullptr);
    return bitmap;
}

}  // namespace voxtrench
