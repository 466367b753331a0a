/*
 * Pins down how scores become text and are read back. A time is saved as its tick count and a
 * number as its shortest exact text, while the board's format affects only what is displayed.
 * BuildScore goes the other way, from stored text to a score of the board's type, and returns null
 * for text it refuses.
 */
#include <gtest/gtest.h>

#include "engine/Log.hpp"
#include "services/NumberScore.hpp"
#include "services/RankingInfo.hpp"
#include "services/TimeScore.hpp"

namespace voxtrench::testing {
namespace {

TEST(TimeScoreTest, AClearTimeTravelsAsItsTicks) {
    // A millisecond has 10,000 ticks, so 62,345 ms are 623450000 ticks. As a double this count is
    // still exact, which allows the plain comparison below.
    const TimeScore score(TimeSpan::FromMilliseconds(62'345), "");
    EXPECT_EQ(score.Type(), ScoreType::Time);
    EXPECT_EQ(score.Value(), 623450000.0);
    EXPECT_EQ(score.TextForSave(), "623450000");
}

// A span is laid out as a date and time counted from 0001-01-01 00:00:00; an empty format gives
// the full date and time.
struct LayoutCase {
    std::int64_t ticks;
    const char* format;
    const char* shown;
};

class TimeScoreLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(TimeScoreLayoutTest, ReadsAsTheTimeAfterTheZeroDate) {
    const LayoutCase& c = GetParam();
    EXPECT_EQ(TimeScore(TimeSpan{c.ticks}, c.format).TextForDisplay(), c.shown);
}

// 623456789 ticks are 62.3456789 s, so "s.f" gives second 2 and the first decimal 3, cut and not
// rounded. 36'623'450'000 ticks are 1 h 1 min 2.345 s: mm shows minute 01, while NN counts the
// hour in and shows 61. Pattern letters work inside words too, so the m of "min" turns into 0.
INSTANTIATE_TEST_SUITE_P(Layouts, TimeScoreLayoutTest,
                         ::testing::Values(LayoutCase{623450000, "HH:mm:ss.fff", "00:01:02.345"},
                                           LayoutCase{623456789, "mm:ss.fffffff", "01:02.3456789"},
                                           LayoutCase{623456789, "s.f", "2.3"},
                                           // An hour and more stays visible in the hours.
                                           LayoutCase{36'623'450'000LL, "HH:mm:ss.fff", "01:01:02.345"},
                                           // Or counted into the minutes of the day.
                                           LayoutCase{36'623'450'000LL, "NN:ss:fff", "61:02:345"},
                                           LayoutCase{7'160'000, "N:s:fff", "0:0:716"},
                                           // A day and more moves the date on.
                                           LayoutCase{864'000'000'000LL + 10'000'000, "", "0001-01-02 00:00:01"},
                                           LayoutCase{0, "", "0001-01-01 00:00:00"},
                                           LayoutCase{0, "[mm] min", "[00] 0in"},
                                           // Outside the calendar only the count can be shown.
                                           LayoutCase{-10'000, "HH:mm:ss", "-10000"}));

struct PatternCase {
    double score;
    const char* format;
    const char* shown;
};

class NumberScoreLayoutTest : public ::testing::TestWithParam<PatternCase> {};

TEST_P(NumberScoreLayoutTest, FollowsThePattern) {
    const PatternCase& c = GetParam();
    const NumberScore score(c.score, c.format);
    EXPECT_EQ(score.TextForDisplay(), c.shown);
    // The pattern shapes the text alone; the value stays unrounded.
    EXPECT_EQ(score.Value(), c.score);
}

// A 0 forces a digit and a # shows one only if needed: "000" rounds 12.6 to 013, and "0.##" leaves
// 12 without a decimal point. A negative score that rounds to zero loses its sign, so -0.001 reads
// 0.0.
INSTANTIATE_TEST_SUITE_P(Patterns, NumberScoreLayoutTest,
                         ::testing::Values(PatternCase{12.5, "", "12.5"}, PatternCase{0.1, "", "0.1"},
                                           PatternCase{12.5, "0.00", "12.50"}, PatternCase{12.6, "000", "013"},
                                           PatternCase{12.26, "0.#", "12.3"}, PatternCase{12.0, "0.##", "12"},
                                           PatternCase{-3.5, "0.0 pts", "-3.5 pts"}, PatternCase{-0.001, "0.0", "0.0"},
                                           PatternCase{0.5, "#.0", ".5"}, PatternCase{1e21, "", "1e+21"}));

TEST(NumberScoreTest, SavesTheShortestExactText) {
    // The four decimals asked for by the pattern must not reach the saved text.
    EXPECT_EQ(NumberScore(0.1, "0.0000").TextForSave(), "0.1");
    EXPECT_EQ(NumberScore(123456789.0, "").TextForSave(), "123456789");
}

struct ReadCase {
    ScoreType type;
    const char* text;
    // Empty when the text must be refused.
    const char* shown;
};

class BuildScoreTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(BuildScoreTest, ReadsOnlyNumbersOfTheBoardsType) {
    const ReadCase& c = GetParam();
    RankingInfo board;
    board.Type = c.type;
    board.CustomFormat = c.type == ScoreType::Time ? "mm:ss.fff" : "";
    // Created before BuildScore is called, so that its warning is captured.
    engine::LogCapture log;
    const auto score = board.BuildScore(c.text);
    if (*c.shown == '\0') {
        EXPECT_EQ(score, nullptr);
        EXPECT_TRUE(
            log.Contains(engine::LogLevel::Warning, std::string("不正なデータが渡されました。[") + c.text + "]"));
    } else {
        ASSERT_NE(score, nullptr);
        EXPECT_EQ(score->Type(), c.type);
        EXPECT_EQ(score->TextForDisplay(), c.shown);
    }
}

// A time must be a whole, non-negative count that fits 64 bits: "623450000.0" fails although its
// value is whole, and 99999999999999999999 is above the limit of about 9.22e18. Numbers may be
// negative or fractional but must be finite, and for both types the text has to be used up
// entirely, so "12abc" and "1.5x" fail.
INSTANTIATE_TEST_SUITE_P(
    Texts, BuildScoreTest,
    ::testing::Values(ReadCase{ScoreType::Time, "623450000", "01:02.345"}, ReadCase{ScoreType::Time, "0", "00:00.000"},
                      ReadCase{ScoreType::Time, "623450000.0", ""}, ReadCase{ScoreType::Time, "6.2345e8", ""},
                      ReadCase{ScoreType::Time, "-10000", ""}, ReadCase{ScoreType::Time, "", ""},
                      ReadCase{ScoreType::Time, "12abc", ""}, ReadCase{ScoreType::Time, "99999999999999999999", ""},
                      ReadCase{ScoreType::Number, "12.5", "12.5"}, ReadCase{ScoreType::Number, "-7", "-7"},
                      ReadCase{ScoreType::Number, "nan", ""}, ReadCase{ScoreType::Number, "inf", ""},
                      ReadCase{ScoreType::Number, "1.5x", ""}));

TEST(BuildScoreTest, AnUnknownTypeGivesNothingQuietly) {
    RankingInfo board;
    // A value outside the boards' two types. Unlike unreadable text, it gives null without a
    // warning.
    board.Type = static_cast<ScoreType>(7);
    engine::LogCapture log;
    EXPECT_EQ(board.BuildScore("1"), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace voxtrench::testing
