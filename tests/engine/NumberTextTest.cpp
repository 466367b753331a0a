/*
 * Checks the conversion between doubles and text in both directions. ShortestText and DecimalText
 * each write the fewest digits that still give the same double, and every row is read back through
 * ReadDecimal and compared exactly. They differ in that DecimalText writes no exponent.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/NumberText.hpp"

namespace voxtrench::engine {
namespace {

TEST(NumberTextTest, ShortestTextReadsBackExactly) {
    const struct {
        double value;
        // An exponent appears where it makes the text shorter, as in 1e+300. The double next to
        // 0.3 needs all 17 digits to be told apart from it.
        const char* text;
    } cases[] = {{30.0, "30"},
                 {0.1, "0.1"},
                 {-2.5, "-2.5"},
                 {1e300, "1e+300"},
                 {123456789.0, "123456789"},
                 {0.30000000000000004, "0.30000000000000004"},
                 {std::numeric_limits<double>::max(), "1.7976931348623157e+308"}};
    for (const auto& c : cases) {
        EXPECT_EQ(ShortestText(c.value), c.text);
        EXPECT_EQ(ReadDecimal(ShortestText(c.value)), c.value) << c.text;
    }
}

TEST(NumberTextTest, DecimalTextWritesTheShortestDigitsOut) {
    const struct {
        double value;
        // 1e21 is written as a 1 with 21 zeros, and the zeros of 623450000 are kept though they
        // add no precision.
        const char* text;
    } cases[] = {{500000.0, "500000"},
                 {623450000.0, "623450000"},
                 {-2.5, "-2.5"},
                 {0.001, "0.001"},
                 {1e21, "1000000000000000000000"},
                 {0.30000000000000004, "0.30000000000000004"},
                 {0.0, "0"}};
    for (const auto& c : cases) {
        EXPECT_EQ(DecimalText(c.value), c.text);
        EXPECT_EQ(ReadDecimal(DecimalText(c.value)), c.value) << c.text;
    }
}

TEST(NumberTextTest, ReadDecimalTakesOnlyAWholeDecimalNumber) {
    const struct {
        const char* text;
        // Digits may be missing on one side of the point but not on both, so ".5" and "5." pass
        // and "." doesn't. Spaces, a leading plus, hex, inf, nan and anything left over after the
        // number give an empty optional.
        std::optional<double> value;
    } cases[] = {{"30", 30.0},          {"30.0", 30.0},          {"-0.5", -0.5},         {".5", 0.5},
                 {"5.", 5.0},           {"1e+300", 1e300},       {"2E-3", 0.002},        {"", std::nullopt},
                 {" 1", std::nullopt},  {"1 ", std::nullopt},    {"+1", std::nullopt},   {"0x10", std::nullopt},
                 {"inf", std::nullopt}, {"nan", std::nullopt},   {"1e", std::nullopt},   {"-", std::nullopt},
                 {".", std::nullopt},   {"1.2.3", std::nullopt}, {"12abc", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(ReadDecimal(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
}  // namespace voxtrench::engine
