#include "backends/linux/FontLibrary.hpp"

#include <fontconfig/fontconfig.h>

#include <string>

#include "engine/Log.hpp"

namespace voxtrench {
namespace {

// The file and face index of fontconfig's best match for `pattern`, configured and defaulted.
std::unique_ptr<FontFace> LoadMatch(FcPattern* pattern) {
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::unique_ptr<FontFace> face;
    FcChar8* file = nullptr;
    int index = 0;
    if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        face = FontFace::Load(reinterpret_cast<const char*>(file), index, FontLibrary::kPixelHeight);
    }
    if (match != nullptr) FcPatternDestroy(match);
    return face;
}

}  // namespace

FontLibrary::FontLibrary() {
    if (instances_++ == 0) FcInit();
    AddMatch("sans-serif:lang=en");
    if (faces_.empty()) engine::Log::PlayerError("FontLibrary: fontconfig found no font; texts show as boxes");
}

// Fontconfig's configuration lives as long as some library uses it.
FontLibrary::~FontLibrary() {
    faces_.clear();
    if (--instances_ == 0) FcFini();
}

void FontLibrary::AddMatch(const char* name) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name));
    if (pattern == nullptr) return;
    if (auto face = LoadMatch(pattern)) faces_.push_back(std::move(face));
    FcPatternDestroy(pattern);
}

void FontLibrary::Prerasterize(std::uint32_t first, std::uint32_t last) {
    for (std::uint32_t codePoint = first; codePoint <= last; ++codePoint) {
        const FontFace* face = FaceFor(codePoint);
        ready_[codePoint] = face ? face->Rasterize(codePoint) : std::nullopt;
    }
}

// The atlas asks for each glyph once, so a prepared one is handed over and forgotten.
std::optional<GlyphBitmap> FontLibrary::Rasterize(std::uint32_t codePoint) {
    if (auto ready = ready_.extract(codePoint)) return std::move(ready.mapped());
    const FontFace* face = FaceFor(codePoint);
    return face ? face->Rasterize(codePoint) : std::nullopt;
}

float FontLibrary::Ascent() const {
    const FontFace* primary = Primary();
    return primary ? primary->Ascent() : kPixelHeight * 0.8f;
}

float FontLibrary::LineHeight() const {
    const FontFace* primary = Primary();
    return primary ? primary->LineHeight() : kPixelHeight * 1.2f;
}

const FontFace* FontLibrary::FaceFor(std::uint32_t codePoint) {
    for (const auto& face : faces_) {
        if (face->HasGlyph(codePoint)) return face.get();
    }
    // The Japanese face is large and most runs never need it, so it is read on the first
    // character the Latin face lacks.
    if (!japaneseTried_) {
        japaneseTried_ = true;
        const std::size_t before = faces_.size();
        AddMatch("sans-serif:lang=ja");
        if (faces_.size() > before && faces_.back()->HasGlyph(codePoint)) return faces_.back().get();
    }
    const auto known = fallbacks_.find(codePoint);
    if (known != fallbacks_.end()) return known->second;
    return fallbacks_[codePoint] = FindFallback(codePoint);
}

// Fonts loaded for one character stay, since a player who typed one such character tends to
// type more from the same script.
const FontFace* FontLibrary::FindFallback(std::uint32_t codePoint) {
    FcPattern* pattern = FcPatternCreate();
    FcCharSet* characters = FcCharSetCreate();
    FcCharSetAddChar(characters, codePoint);
    FcPatternAddCharSet(pattern, FC_CHARSET, characters);
    std::unique_ptr<FontFace> face = LoadMatch(pattern);
    FcCharSetDestroy(characters);
    FcPatternDestroy(pattern);
    if (face == nullptr || !face->HasGlyph(codePoint)) return nullptr;
    faces_.push_back(std::move(face));
    return faces_.back().get();
}

}  // namespace voxtrench
