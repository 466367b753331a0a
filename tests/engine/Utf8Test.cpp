/*
 * Checks decoding of UTF-8 bytes against a table of code points, and encoding mostly by decoding
 * the result again. Input that is not valid turns into the replacement character on both sides
 * instead of failing.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Utf8.hpp"

namespace voxtrench::engine {
namespace {

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::vector<char32_t> expected;
};

class DecodeUtf8Test : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeUtf8Test, ReadsWhatIsValidAndReplacesWhatIsNot) {
    EXPECT_EQ(DecodeUtf8(GetParam().bytes), GetParam().expected);
}

constexpr char32_t kBad = kReplacementCharacter;

// Broken input gives one replacement per byte: two for a sequence cut short, three for an encoded
// surrogate. The bytes E3 81 82 decode as 0x3000 + 0x40 + 0x02 = 0x3042. The literal after \x80 is
// split because a hex escape would swallow the A.
INSTANTIATE_TEST_SUITE_P(Bytes, DecodeUtf8Test,
                         ::testing::Values(DecodeCase{"Ascii", "Ab", {'A', 'b'}},
                                           DecodeCase{"Japanese", "\xE3\x81\x82\xE5\x9C\xB0", {0x3042, 0x5730}},
                                           DecodeCase{"FourBytes", "\xF0\x9F\x98\x80", {0x1F600}},
                                           DecodeCase{"LoneContinuation",
                                                      "\x80"
                                                      "A",
                                                      {kBad, 'A'}},
                                           DecodeCase{"CutShort", "A\xE3\x81", {'A', kBad, kBad}},
                                           DecodeCase{"Overlong", "\xC0\xAF", {kBad, kBad}},
                                           DecodeCase{"Surrogate", "\xED\xA0\x80", {kBad, kBad, kBad}}),
                         [](const auto& info) { return info.param.name; });

TEST(EncodeUtf8Test, EncodesEveryLengthAndReplacesWhatCannotBe) {
    // These four take one, two, three and four bytes.
    for (const char32_t codePoint : {U'A', U'\u00E9', U'\u3042', U'\U0001F600'}) {
        EXPECT_EQ(DecodeUtf8(EncodeUtf8(codePoint)), std::vector<char32_t>{codePoint})
            << static_cast<std::uint32_t>(codePoint);
    }
    // A surrogate and the first value beyond 0x10FFFF have no encoding.
    EXPECT_EQ(EncodeUtf8(char32_t{0xD800}), EncodeUtf8(kReplacementCharacter));
    EXPECT_EQ(EncodeUtf8(char32_t{0x110000}), EncodeUtf8(kReplacementCharacter));
}

}  // namespace
}  // namespace voxtrench::engine
