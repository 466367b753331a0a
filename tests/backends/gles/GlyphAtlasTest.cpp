#include <gtest/gtest.h>

#include "backends/gles/GlyphAtlas.hpp"

namespace voxtrench {
namespace {

// Glyphs of a size the test picks, counting how often each is drawn.
class SizedGlyphs final : public GlyphSource {
public:
    int width = 1000;
    int height = 500;
    int drawn = 0;

    ShapedLine Shape(std::u32string_view) override { return {}; }
    std::optional<GlyphBitmap> Rasterize(GlyphKey) override {
        ++drawn;
        return GlyphBitmap{width, height, 0.0f,
                           0.0f,  10.0f,  std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height, 200)};
    }
    float Ascent() const override { return 32.0f; }
    float LineHeight() const override { return 48.0f; }
};

GlyphKey Key(std::uint32_t glyph) {
    return {0, glyph};
}

// Four glyphs of half the atlas's width and height fill it beside the box; a fifth is the box
// until the next frame empties the atlas, and then it and the others come back as they are asked.
TEST(GlyphAtlasTest, AGlyphThatFindsTheAtlasFullIsTheBoxUntilTheNextFrame) {
    SizedGlyphs source;
    GlyphAtlas atlas(source);
    for (std::uint32_t glyph = 1; glyph <= 4; ++glyph)
        EXPECT_NE(atlas.Glyph(Key(glyph)).uvMin, atlas.MissingGlyph().uvMin) << glyph;
    EXPECT_EQ(atlas.Glyph(Key(5)).uvMin, atlas.MissingGlyph().uvMin);
    atlas.MarkUploaded();
    atlas.BeginFrame();
    EXPECT_EQ(atlas.DirtyRows().first, 0) << "the emptied rows go up again";
    EXPECT_GT(atlas.DirtyRows().second, 1000);
    EXPECT_NE(atlas.Glyph(Key(5)).uvMin, atlas.MissingGlyph().uvMin);
    EXPECT_NE(atlas.Glyph(Key(1)).uvMin, atlas.MissingGlyph().uvMin);
    EXPECT_EQ(source.drawn, 7);
}

// A glyph larger than the whole atlas is the box for good, and does not empty the atlas.
TEST(GlyphAtlasTest, AGlyphLargerThanTheAtlasIsTheBoxAndKeepsTheOthers) {
    SizedGlyphs source;
    GlyphAtlas atlas(source);
    const AtlasGlyph first = atlas.Glyph(Key(1));
    source.height = GlyphAtlas::kHeight + 1;
    EXPECT_EQ(atlas.Glyph(Key(2)).uvMin, atlas.MissingGlyph().uvMin);
    atlas.BeginFrame();
    EXPECT_EQ(atlas.Glyph(Key(1)).uvMin, first.uvMin);
    EXPECT_EQ(atlas.Glyph(Key(2)).uvMin, atlas.MissingGlyph().uvMin);
    EXPECT_EQ(source.drawn, 2) << "each glyph was drawn once";
    EXPECT_EQ(atlas.Glyph(GlyphKey{}).uvMin, atlas.MissingGlyph().uvMin) << "a missing character";
}

}  // namespace
}  // namespace voxtrench
