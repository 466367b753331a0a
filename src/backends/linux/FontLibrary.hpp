#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "backends/linux/FontFace.hpp"

namespace voxtrench {

// The system's fonts as fontconfig finds them: a Latin face, a Japanese face, and for any other
// character the first installed font that has it, looked up once; an emoji takes a font of colour
// glyphs where one is installed, though a text font may have it in one colour. A line is split into the runs
// of its directions, each run into the stretches one face draws, and each stretch shaped whole.
class FontLibrary final : public GlyphSource {
public:
    FontLibrary();
    ~FontLibrary() override;
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The face whose metrics set the lines; null when fontconfig found no font at all.
    const FontFace* Primary() const { return faces_.empty() ? nullptr : faces_.front().get(); }

    // Works out the glyphs of the characters from `first` to `last` now, off the thread that
    // draws, so that their first use only takes them.
    void Prerasterize(std::uint32_t first, std::uint32_t last);
    ShapedLine Shape(std::u32string_view line) override;
    std::optional<GlyphBitmap> Rasterize(GlyphKey key) override;
    float Ascent() const override;
    float LineHeight() const override;

private:
    // The number of the face that draws `codePoint`, or none when no installed font has it.
    std::optional<std::uint32_t> FaceFor(std::uint32_t codePoint, bool coloured);
    void AddMatch(const char* pattern);
    std::optional<std::uint32_t> FindFallback(std::uint32_t codePoint, bool coloured);
    void ShapeRun(std::u32string_view line, std::size_t start, std::size_t length, bool rightToLeft,
                  std::vector<ShapedGlyph>& glyphs);

    std::vector<std::unique_ptr<FontFace>> faces_;
    std::map<std::pair<std::uint32_t, bool>, std::optional<std::uint32_t>> fallbacks_;
    std::map<GlyphKey, std::optional<GlyphBitmap>> ready_;
    bool japaneseTried_ = false;
    inline static int instances_ = 0;
};

}  // namespace voxtrench
