#include "backends/linux/FontLibrary.hpp"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <string>

#include "backends/linux/BidiRuns.hpp"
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

// Whether the character at `at` is an emoji to show in colour: one of the pictographs' planes
// (faces, flags, their skin tones), or any character asked for as an emoji by the selector after it.
bool WantsColour(std::u32string_view line, std::size_t at) {
    constexpr char32_t kEmojiSelector = 0xFE0F;
    return (line[at] >= 0x1F000 && line[at] <= 0x1FAFF) || (at + 1 < line.size() && line[at + 1] == kEmojiSelector);
}

// Whether the character only says how to draw the one before (a variation selector, a joiner, a
// flag's tag), so that it stays with that one's face, which may lack it and then shows nothing.
bool Modifies(char32_t codePoint) {
    return (codePoint >= 0xFE00 && codePoint <= 0xFE0F) || codePoint == 0x200D ||
           (codePoint >= 0xE0020 && codePoint <= 0xE007F);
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
        const std::optional<std::uint32_t> face = FaceFor(codePoint, false);
        if (!face) continue;
        const GlyphKey key{*face, faces_[*face]->GlyphIndex(codePoint)};
        ready_[key] = faces_[*face]->Rasterize(key.glyph);
    }
}

ShapedLine FontLibrary::Shape(std::u32string_view line) {
    const BidiLine bidi = VisualRuns(line);
    ShapedLine shaped{{}, bidi.rightToLeft};
    for (const DirectionRun& run : bidi.runs)
        ShapeRun(line, run.start, run.length, run.rightToLeft, shaped.glyphs);
    return shaped;
}

// A character stays with the face of the one before while that face has it, so that marks and
// joiners keep to their letters' font; the stretches of a run that reads right to left are drawn
// last first.
void FontLibrary::ShapeRun(std::u32string_view line, std::size_t start, std::size_t length, bool rightToLeft,
                           std::vector<ShapedGlyph>& glyphs) {
    struct Stretch {
        std::size_t start;
        std::size_t length;
        std::optional<std::uint32_t> face;
    };
    std::vector<Stretch> stretches;
    for (std::size_t i = start; i < start + length; ++i) {
        const bool coloured = WantsColour(line, i);
        const bool keeps = !stretches.empty() && stretches.back().face &&
                           (Modifies(line[i]) || faces_[*stretches.back().face]->HasGlyph(line[i])) &&
                           (!coloured || faces_[*stretches.back().face]->Coloured());
        const std::optional<std::uint32_t> face = keeps ? stretches.back().face : FaceFor(line[i], coloured);
        if (stretches.empty() || stretches.back().face != face) stretches.push_back({i, 0, face});
        ++stretches.back().length;
    }
    if (rightToLeft) std::reverse(stretches.begin(), stretches.end());
    for (const Stretch& stretch : stretches) {
        if (stretch.face) {
            faces_[*stretch.face]->Shape(line, stretch.start, stretch.length, rightToLeft, *stretch.face, glyphs);
        } else {
            glyphs.insert(glyphs.end(), stretch.length, ShapedGlyph{});
        }
    }
}

// The atlas asks for each glyph once, so a prepared one is handed over and forgotten.
std::optional<GlyphBitmap> FontLibrary::Rasterize(GlyphKey key) {
    if (auto ready = ready_.extract(key)) return std::move(ready.mapped());
    if (key.font >= faces_.size()) return std::nullopt;
    return faces_[key.font]->Rasterize(key.glyph);
}

float FontLibrary::Ascent() const {
    const FontFace* primary = Primary();
    return primary ? primary->Ascent() : kPixelHeight * 0.8f;
}

float FontLibrary::LineHeight() const {
    const FontFace* primary = Primary();
    return primary ? primary->LineHeight() : kPixelHeight * 1.2f;
}

std::optional<std::uint32_t> FontLibrary::FaceFor(std::uint32_t codePoint, bool coloured) {
    if (coloured) {
        for (std::uint32_t face = 0; face < faces_.size(); ++face) {
            if (faces_[face]->Coloured() && faces_[face]->HasGlyph(codePoint)) return face;
        }
        const auto known = fallbacks_.find({codePoint, true});
        const std::optional<std::uint32_t> face =
            known != fallbacks_.end() ? known->second : fallbacks_[{codePoint, true}] = FindFallback(codePoint, true);
        if (face) return face;
    }
    for (std::uint32_t face = 0; face < faces_.size(); ++face) {
        if (faces_[face]->HasGlyph(codePoint)) return face;
    }
    // The Japanese face is large and most runs never need it, so it is read on the first
    // character the Latin face lacks.
    if (!japaneseTried_) {
        japaneseTried_ = true;
        const std::size_t before = faces_.size();
        AddMatch("sans-serif:lang=ja");
        if (faces_.size() > before && faces_.back()->HasGlyph(codePoint)) {
            return static_cast<std::uint32_t>(faces_.size() - 1);
        }
    }
    const auto known = fallbacks_.find({codePoint, false});
    if (known != fallbacks_.end()) return known->second;
    return fallbacks_[{codePoint, false}] = FindFallback(codePoint, false);
}

// Fonts loaded for one character stay, since a player who typed one such character tends to
// type more from the same script.
std::optional<std::uint32_t> FontLibrary::FindFallback(std::uint32_t codePoint, bool coloured) {
    FcPattern* pattern = FcPatternCreate();
    FcCharSet* characters = FcCharSetCreate();
    FcCharSetAddChar(characters, codePoint);
    FcPatternAddCharSet(pattern, FC_CHARSET, characters);
    if (coloured) FcPatternAddBool(pattern, FC_COLOR, FcTrue);
    std::unique_ptr<FontFace> face = LoadMatch(pattern);
    FcCharSetDestroy(characters);
    FcPatternDestroy(pattern);
    if (face == nullptr || !face->HasGlyph(codePoint) || (coloured && !face->Coloured())) return std::nullopt;
    faces_.push_back(std::move(face));
    return static_cast<std::uint32_t>(faces_.size() - 1);
}

}  // namespace voxtrench
