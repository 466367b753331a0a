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
    bool coloured = false;

    ShapedLine Shape(std::u32string_view) override { return {}; }
    std::optional<GlyphBitmap> Rasterize(GlyphKey) override {
        ++drawn;
        const auto pixels = static_cast<std::size_t>(width) * height;
        if (coloured)
            return GlyphBitmap{width, height, 0.0f, 0.0f, 10.0f, {}, std::vector<std::uint8_t>(pixels * 4, 90)};
        return GlyphBitmap{width, height, 0.0f, 0.0f, 10.0f, std::vector<std::uint8_t>(pixels, 200), {}};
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

// A field is white with the field in its alpha, so that the text's colour tints it; an emoji keeps
// the colours it was drawn in, and says so to whoever draws it.
TEST(GlyphAtlasTest, AFieldIsWhiteAndAPictureInColourKeepsItsColours) {
    SizedGlyphs source;
    source.width = 3;
    source.height = 2;
    GlyphAtlas atlas(source);
    const AtlasGlyph field = atlas.Glyph(Key(1));
    source.coloured = true;
    const AtlasGlyph picture = atlas.Glyph(Key(2));
    EXPECT_FALSE(field.coloured);
    EXPECT_TRUE(picture.coloured);
    auto texel = [&](const AtlasGlyph& glyph) {
        const int x = static_cast<int>(glyph.uvMin.x * GlyphAtlas::kWidth);
        const int y = static_cast<int>(glyph.uvMin.y * GlyphAtlas::kHeight);
        const std::uint8_t* at = atlas.Pixels() + (static_cast<std::size_t>(y) * GlyphAtlas::kWidth + x) * 4;
        return std::vector<int>(at, at + 4);
    };
    EXPECT_EQ(texel(field), (std::vector<int>{255, 255, 255, 200}));
    EXPECT_EQ(texel(picture), (std::vector<int>{90, 90, 90, 90}));
}

}  // namespace
}  // namespace voxtrench
