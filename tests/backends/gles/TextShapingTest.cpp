#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "backends/gles/TextShaper.hpp"
#include "backends/linux/BidiRuns.hpp"
#include "backends/linux/FontLibrary.hpp"
#include "engine/Utf8.hpp"

namespace voxtrench {
namespace {

std::vector<GlyphKey> Keys(const ShapedLine& line) {
    std::vector<GlyphKey> keys;
    for (const ShapedGlyph& glyph : line.glyphs)
        keys.push_back(glyph.key);
    return keys;
}

std::string Utf8(std::u32string_view text) {
    std::string bytes;
    for (const char32_t codePoint : text)
        bytes += engine::EncodeUtf8(codePoint);
    return bytes;
}

// Over the machine's real fonts (DejaVu Sans draws Arabic and Hebrew), as the game draws them.
class TextShapingTest : public ::testing::Test {
protected:
    FontLibrary fonts_;

    // The glyphs each character has drawn by itself, one after another.
    std::vector<GlyphKey> OneByOne(std::u32string_view characters) {
        std::vector<GlyphKey> keys;
        for (const char32_t codePoint : characters) {
            const std::vector<ShapedGlyph> alone = fonts_.Shape(std::u32string(1, codePoint)).glyphs;
            EXPECT_EQ(alone.size(), 1u) << static_cast<std::uint32_t>(codePoint);
            if (!alone.empty()) keys.push_back(alone.front().key);
        }
        return keys;
    }
};

// An Arabic name takes its letters' joined forms, the first on the right: the glyphs, left to right,
// are the presentation forms of its last letter to its first.
TEST_F(TextShapingTest, AnArabicNameIsJoinedAndReadsRightToLeft) {
    const std::vector<GlyphKey> shaped = Keys(fonts_.Shape(U"محمد"));
    // Final dal, medial meem, medial hah, initial meem.
    EXPECT_EQ(shaped, OneByOne(U"\uFEAA\uFEE4\uFEA4\uFEE3"));
    EXPECT_NE(shaped, OneByOne(U"دمحم")) << "the letters were left in their isolated forms";
}

// Each text, as stored, and the characters it shows from left to right; the Latin and Hebrew
// letters here each have one glyph of their own.
TEST_F(TextShapingTest, HebrewReadsRightToLeftAndMixedTextKeepsEachRunsOrder) {
    const struct {
        std::u32string_view stored;
        std::u32string_view shown;
    } cases[] = {
        {U"שלום", U"םולש"},
        {U"Ana שלום", U"Ana םולש"},
        // A line that starts in Hebrew reads right to left, its Latin word and number on the left.
        {U"שלום Ana", U"Ana םולש"},
        {U"שלום 12", U"12 םולש"},
        {U"Ana (שלום) 12", U"Ana (םולש) 12"},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(Keys(fonts_.Shape(each.stored)), OneByOne(each.shown)) << Utf8(each.stored);
    }
}

TEST_F(TextShapingTest, MixedDirectionsSplitIntoRunsInTheOrderTheyAreDrawn) {
    const BidiLine line = VisualRuns(U"אב cd גד");
    EXPECT_TRUE(line.rightToLeft);
    const std::vector<DirectionRun>& runs = line.runs;
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].start, 5u);
    EXPECT_TRUE(runs[0].rightToLeft);
    EXPECT_EQ(runs[1].start, 3u);
    EXPECT_FALSE(runs[1].rightToLeft);
    EXPECT_EQ(runs[2].start, 0u);
    EXPECT_TRUE(runs[2].rightToLeft);
    EXPECT_FALSE(VisualRuns(U"12 cd אב").rightToLeft);
    EXPECT_TRUE(VisualRuns(U"").runs.empty());
}

// A letter and a combining mark typed apart draw as the letter that has the mark, when the font
// has one; otherwise the mark sits over its letter and takes no room of its own.
TEST_F(TextShapingTest, CombiningMarksJoinTheirLetters) {
    EXPECT_EQ(Keys(fonts_.Shape(U"Zoe\u0308")), Keys(fonts_.Shape(U"Zo\u00EB")));
    GlyphAtlas atlas(fonts_);
    TextShaper shaper(fonts_, atlas);
    const TextBlock marked = shaper.Layout("n\xCC\x88", 40.0f, 0.0f, engine::TextAlignment::Left);
    const TextBlock bare = shaper.Layout("n", 40.0f, 0.0f, engine::TextAlignment::Left);
    ASSERT_EQ(marked.quads.size(), 2u);
    EXPECT_FLOAT_EQ(marked.size.x, bare.size.x);
    const GlyphQuad& letter = marked.quads[0];
    const GlyphQuad& mark = marked.quads[1];
    EXPECT_LT(mark.min.x, letter.max.x);
    EXPECT_GT(mark.max.x, letter.min.x);
    EXPECT_LT(mark.max.y, letter.max.y) << "the mark sits above the letter's foot";
}

// The caret goes where the next character typed will show: on the left of a line that reads right
// to left, on the right of one that reads left to right, whatever else it holds.
TEST_F(TextShapingTest, TheEndOfALineThatReadsRightToLeftIsOnItsLeft) {
    GlyphAtlas atlas(fonts_);
    TextShaper shaper(fonts_, atlas);
    for (const char* text : {"שלום", "שלום Ana", "محمد"}) {
        const TextBlock block = shaper.Layout(text, 40.0f, 0.0f, engine::TextAlignment::Left);
        EXPECT_FLOAT_EQ(block.end.x, 0.0f) << text;
        EXPECT_TRUE(block.endsRightToLeft) << text;
    }
    const TextBlock latin = shaper.Layout("Ana שלום", 40.0f, 0.0f, engine::TextAlignment::Left);
    EXPECT_FLOAT_EQ(latin.end.x, latin.size.x);
    EXPECT_FALSE(latin.endsRightToLeft);
}

// A name of one letter and a thousand marks, as a player may paste, stays within a line above and
// below its own, and one such character no font has still draws as a box.
TEST_F(TextShapingTest, AStackOfMarksKeepsToItsOwnRow) {
    GlyphAtlas atlas(fonts_);
    TextShaper shaper(fonts_, atlas);
    std::string name = "a";
    for (int i = 0; i < 1000; ++i)
        name += "\xCC\x81";
    const TextBlock block = shaper.Layout(name, 40.0f, 0.0f, engine::TextAlignment::Left);
    ASSERT_FALSE(block.quads.empty());
    for (const GlyphQuad& quad : block.quads) {
        EXPECT_GE(quad.min.y, -block.lineHeight);
        EXPECT_LE(quad.max.y, 2.0f * block.lineHeight);
    }
    // Twelve such characters in a field three letters wide break between them, never in a stack.
    std::string twelve;
    std::string stack = "a";
    for (int i = 0; i < 150; ++i)
        stack += "\xCC\x81";
    for (int i = 0; i < 12; ++i)
        twelve += stack;
    const float letter = shaper.Layout("a", 40.0f, 0.0f, engine::TextAlignment::Left).size.x;
    const TextBlock wrapped = shaper.Layout(twelve, 40.0f, letter * 3.5f, engine::TextAlignment::Left);
    EXPECT_NEAR(wrapped.size.y / wrapped.lineHeight, 4.0f, 0.01f);
    const TextBlock missing = shaper.Layout("\xEE\x80\x80\xCC\x81", 40.0f, 0.0f, engine::TextAlignment::Left);
    ASSERT_FALSE(missing.quads.empty());
    EXPECT_EQ(missing.quads[0].uvMin, atlas.MissingGlyph().uvMin);
}

// An emoji, alone or as a sequence (a skin tone, a rainbow flag joined by a joiner, a country's flag, a heart asked
// for as an emoji), is one glyph of the colour emoji font, drawn in colours rather than as a field,
// though the Latin face has some of them in one colour; the letters beside it stay fields.
TEST_F(TextShapingTest, EmojiAndTheirSequencesAreOneGlyphEachInColour) {
    struct Case {
        std::u32string text;
        std::vector<bool> coloured;
    };
    const Case cases[] = {
        {U"\U0001F600", {true}},
        {U"\U0001F44D\U0001F3FD", {true}},
        {U"\U0001F3F3\uFE0F\u200D\U0001F308", {true}},
        {U"\U0001F1EF\U0001F1F5", {true}},
        {U"\u2764\uFE0F", {true}},
        {U"Bo\U0001F600b", {false, false, true, false}},
    };
    for (const Case& test : cases) {
        const ShapedLine line = fonts_.Shape(test.text);
        ASSERT_EQ(line.glyphs.size(), test.coloured.size()) << Utf8(test.text);
        for (std::size_t i = 0; i < line.glyphs.size(); ++i) {
            const std::optional<GlyphBitmap> bitmap = fonts_.Rasterize(line.glyphs[i].key);
            ASSERT_TRUE(bitmap) << Utf8(test.text) << " glyph " << i;
            EXPECT_EQ(bitmap->Coloured(), test.coloured[i]) << Utf8(test.text) << " glyph " << i;
            if (!bitmap->Coloured()) continue;
            EXPECT_NEAR(bitmap->height, GlyphSource::kPixelHeight, GlyphSource::kPixelHeight * 0.3f) << Utf8(test.text);
            EXPECT_GT(line.glyphs[i].advance, GlyphSource::kPixelHeight * 0.5f) << Utf8(test.text);
            // Some pixel of colour, not grey.
            bool colourful = false;
            for (std::size_t at = 0; at + 3 < bitmap->colours.size(); at += 4) {
                const auto& c = bitmap->colours;
                colourful |= c[at + 3] > 128 &&
                             std::max({c[at], c[at + 1], c[at + 2]}) - std::min({c[at], c[at + 1], c[at + 2]}) > 40;
            }
            EXPECT_TRUE(colourful) << Utf8(test.text);
        }
    }
}

}  // namespace
}  // namespace voxtrench
