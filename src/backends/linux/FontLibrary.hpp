#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "backends/linux/FontFace.hpp"

namespace voxtrench {

// The system's fonts as fontconfig finds them: a Latin face, a Japanese face, and for any other
// character the first installed font that has it, looked up once.
class FontLibrary final : public GlyphSource {
public:
    FontLibrary();
    ~FontLibrary() override;
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The face that draws `codePoint`, or null when no installed font has it.
    const FontFace* FaceFor(std::uint32_t codePoint);
    // The face whose metrics set the lines; null when fontconfig found no font at all.
    const FontFace* Primary() const { return faces_.empty() ? nullptr : faces_.front().get(); }

    // Works out the glyphs from `first` to `last` now, off the thread that draws, so that their
    // first use only takes them.
    void Prerasterize(std::uint32_t first, std::uint32_t last);
    std::optional<GlyphBitmap> Rasterize(std::uint32_t codePoint) override;
    float Ascent() const override;
    float LineHeight() const override;

private:
    void AddMatch(const char* pattern);
    const FontFace* FindFallback(std::uint32_t codePoint);

    std::vector<std::unique_ptr<FontFace>> faces_;
    std::map<std::uint32_t, const FontFace*> fallbacks_;
    std::map<std::uint32_t, std::optional<GlyphBitmap>> ready_;
    bool japaneseTried_ = false;
    inline static int instances_ = 0;
};

}  // namespace voxtrench
