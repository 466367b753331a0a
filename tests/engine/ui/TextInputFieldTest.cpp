/*
 * Checks how a text field limits, cleans and deletes text when a character is what a reader sees
 * as one, however many code points it takes. Typing, setting text and backspace work on a field in
 * a scene, while cleaning and the test for invisible text are static and need none.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Runtime.hpp"
#include "engine/ui/TextInputField.hpp"

namespace voxtrench::engine {
namespace {

// Two code points that make one character, so cutting between them would leave half a flag.
const std::string kFlag = "\U0001F1EF\U0001F1F5";
// Three people held together by two joiners: five code points, one character.
const std::string kFamily = "\U0001F468\u200D\U0001F469\u200D\U0001F467";

class TextInputFieldTest : public ::testing::Test {
protected:
    TextInputField& Field(std::size_t limit) {
        auto& field = runtime.CreateScene("Field").CreateNode("Name").AddComponent<TextInputField>();
        field.characterLimit = limit;
        return field;
    }

    Runtime runtime;
};

// With a limit of 3, the accent adds a code point but no character and is let in, while "z" would
// be the fourth character. Setting four characters at once keeps the first three whole.
TEST_F(TextInputFieldTest, TypingAtTheLimitStillJoinsMarksToTheLastCharacter) {
    TextInputField& field = Field(3);
    field.Type("ab");
    field.Type("e");
    field.Type("\u0301");
    EXPECT_EQ(field.Text(), "abe\u0301") << "an accent typed after the last letter is part of it";
    field.Type("z");
    EXPECT_EQ(field.Text(), "abe\u0301") << "a fourth character has no room";
    field.SetText(kFlag + kFlag + kFamily + kFlag);
    EXPECT_EQ(field.Text(), kFlag + kFlag + kFamily);
}

TEST_F(TextInputFieldTest, HugeTextIsCleanedFromItsStartAndNoCharacterIsKeptInPart) {
    // "Eve" and nine of the x's make up the 12 characters allowed.
    const std::string huge = "Eve" + std::string(200'000'000, 'x');
    EXPECT_EQ(TextInputField::Clean(huge, 12, 256), "Eve" + std::string(9, 'x'));
    // One "character" of a letter and a million accents is no name at all.
    std::string marks = "a";
    for (int i = 0; i < 1'000'000; ++i)
        marks += "\u0301";
    EXPECT_EQ(TextInputField::Clean(marks, 12, 256), "");
    // Each accent takes two bytes, so 200 bytes are exactly 100 accents and the cut splits none of
    // them. The whole character then has 201 bytes and passes under the limit of 256.
    EXPECT_EQ(TextInputField::Clean("b" + marks.substr(1, 200), 12, 256), "b" + marks.substr(1, 200));
}

TEST_F(TextInputFieldTest, BackspaceTakesAWholeCharacter) {
    TextInputField& field = Field(12);
    field.SetText("a" + kFamily + kFlag + "e\u0301");
    // Four characters take four steps to remove; the fifth step shows that backspace on an empty
    // field does nothing.
    const std::string after[] = {"a" + kFamily + kFlag, "a" + kFamily, "a", "", ""};
    for (const std::string& expected : after) {
        field.Backspace();
        EXPECT_EQ(field.Text(), expected);
    }
}

TEST_F(TextInputFieldTest, ShowsNothingOnlyWithoutAVisibleCharacter) {
    // The blank rows hold spaces, zero-width characters, direction marks and fillers. One visible
    // character among them is enough to count, and so is an accent standing alone.
    const struct {
        const char* text;
        bool nothing;
    } cases[] = {
        {"", true},
        {" \u3000\u00A0\u2003", true},
        {"\u200B\u200D\u2060\uFEFF\u180E", true},
        {"\u202A\u202E\u2066\u2069\u200E\u061C", true},
        {"\u3164\uFFA0\u115F\uFE0F\U000E0020", true},
        {"\u200Bx", false},
        {"\u0301", false},
        {"\U0001F600", false},
        {"\u6F22", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextInputField::ShowsNothing(c.text), c.nothing) << c.text;
}

}  // namespace
}  // namespace voxtrench::engine
