#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/gles/TextShaper.hpp"
#include "backends/linux/FontLibrary.hpp"
#include "engine/Utf8.hpp"

namespace voxtrench {
namespace {

// Over the machine's real fonts, as the game draws them.
class TextShaperTest : public ::testing::Test {
protected:
    // Members are built from top to bottom, and each of the next two takes the ones before it, so
    // this order must stay.
    FontLibrary fonts_;
    GlyphAtlas atlas_{fonts_};
    TextShaper shaper_{fonts_, atlas_};

    // Adding 0.5 before the cast rounds to the nearest line, so a quotient of 2.999 still counts
    // as 3.
    std::size_t Lines(const TextBlock& block) const {
        return static_cast<std::size_t>(block.size.y / block.lineHeight + 0.5f);
    }
};

TEST_F(TextShaperTest, BreaksAtLineFeedsAndWrapsAtSpacesWithinTheWidth) {
    const TextBlock one = shaper_.Layout("HOW TO PLAY", 40.0f, 0.0f, engine::TextAlignment::Left);
    EXPECT_EQ(Lines(one), 1u);
    // A width of 0 sets no limit, so only the three line feeds break the text, and the empty line
    // between two of them counts.
    EXPECT_EQ(Lines(shaper_.Layout("A\nB\n\nC", 40.0f, 0.0f, engine::TextAlignment::Left)), 4u);
    const float wordWidth = shaper_.Layout("PLAY", 40.0f, 0.0f, engine::TextAlignment::Left).size.x;
    // One and a half words of room never holds two, so each word gets its own line.
    const TextBlock wrapped = shaper_.Layout("PLAY PLAY PLAY", 40.0f, wordWidth * 1.5f, engine::TextAlignment::Left);
    EXPECT_EQ(Lines(wrapped), 3u);
    for (const GlyphQuad& quad : wrapped.quads)
        EXPECT_LE(quad.max.x, wordWidth * 1.5f + 1.0f);
}

TEST_F(TextShaperTest, JapaneseWrapsBetweenAnyTwoCharactersAndAWordTooLongIsCut) {
    const float one = shaper_.Layout("地", 40.0f, 0.0f, engine::TextAlignment::Left).size.x;
    // Room for 2.5 characters holds two, so six take three lines.
    EXPECT_EQ(Lines(shaper_.Layout("地雷地雷地雷", 40.0f, one * 2.5f, engine::TextAlignment::Left)), 3u);
    const float letter = shaper_.Layout("W", 40.0f, 0.0f, engine::TextAlignment::Left).size.x;
    // Without spaces the word is cut after three letters, giving two lines.
    EXPECT_EQ(Lines(shaper_.Layout("WWWWWW", 40.0f, letter * 3.5f, engine::TextAlignment::Left)), 2u);
}

TEST_F(TextShaperTest, AlignmentPlacesTheLineInTheWidth) {
    const float width = 600.0f;
    const auto firstX = [&](engine::TextAlignment alignment) {
        return shaper_.Layout("ABC", 40.0f, width, alignment).quads.front().min.x;
    };
    const float left = firstX(engine::TextAlignment::Left);
    const float centre = firstX(engine::TextAlignment::Center);
    const float right = firstX(engine::TextAlignment::Right);
    EXPECT_LT(left, centre);
    EXPECT_LT(centre, right);
    // The first glyph's own offset is the same in each layout, so it cancels out of these
    // differences.
    EXPECT_NEAR(centre - left, (right - left) / 2.0f, 1.0f);
}

TEST_F(TextShaperTest, ACharacterNoFontHasIsDrawnAsTheBoxAndBadBytesNeverStopTheText) {
    // A private-use code point: no system font draws it.
    const TextBlock block = shaper_.Layout(
        "A\xEE\x80\x80"
        "\xFF"
        "B",
        40.0f, 0.0f, engine::TextAlignment::Left);
    // One quad each for A, the private-use character, the stray byte and B. The literal is in
    // pieces because a hex escape would otherwise take the B as another digit.
    ASSERT_EQ(block.quads.size(), 4u);
    const AtlasGlyph& box = atlas_.MissingGlyph();
    EXPECT_EQ(block.quads[1].uvMin, box.uvMin);
    // The stray byte must look like the replacement character, whichever glyph the fonts give
    // that.
    const std::string replacement = engine::EncodeUtf8(engine::kReplacementCharacter);
    EXPECT_EQ(block.quads[2].uvMin,
              shaper_.Layout(replacement, 40.0f, 0.0f, engine::TextAlignment::Left).quads[0].uvMin);
    EXPECT_NE(block.quads[3].uvMin, box.uvMin);
}

TEST_F(TextShaperTest, TheEndOfTheTextIsWhereTheCaretGoes) {
    const TextBlock empty = shaper_.Layout("", 40.0f, 400.0f, engine::TextAlignment::Center);
    // With no glyphs, the centred caret stands at half of 400.
    EXPECT_FLOAT_EQ(empty.end.x, 200.0f);
    const TextBlock two = shaper_.Layout("AB\nC", 40.0f, 0.0f, engine::TextAlignment::Left);
    // The end's y is the top of the last line, here one line down.
    EXPECT_FLOAT_EQ(two.end.y, two.lineHeight);
    EXPECT_GT(two.end.x, 0.0f);
}

// A glyph worked out ahead is the one worked out on demand, and asking again still gets it.
TEST(FontLibraryTest, PreparedGlyphsMatchTheOnesWorkedOutOnDemand) {
    FontLibrary prepared;
    FontLibrary onDemand;
    prepared.Prerasterize(U'A', U'C');
    // The keys come from onDemand but are used on both libraries, so both must number glyphs
    // alike. The second A is the repeated request.
    for (const ShapedGlyph& glyph : onDemand.Shape(U"ACA").glyphs) {
        const auto ahead = prepared.Rasterize(glyph.key);
        const auto now = onDemand.Rasterize(glyph.key);
        // Once these agree, testing now alone is enough before either is dereferenced.
        ASSERT_EQ(ahead.has_value(), now.has_value()) << glyph.key.glyph;
        if (!now) continue;
        EXPECT_EQ(ahead->distances, now->distances) << glyph.key.glyph;
        EXPECT_EQ(ahead->width, now->width) << glyph.key.glyph;
        EXPECT_EQ(ahead->offsetY, now->offsetY) << glyph.key.glyph;
        EXPECT_EQ(ahead->advance, now->advance) << glyph.key.glyph;
    }
}

}  // namespace
}  // namespace voxtrench
