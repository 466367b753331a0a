/*
 * Checks CalendarDate in two directions: reading a date from text, and taking the UTC date of an
 * instant. The parsing cases are a table of texts with the date each should give, run through one
 * parameterized test that also writes accepted dates back to text. The instants are given as
 * seconds from the Unix epoch and sit mostly on the edges of days and years.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <ostream>
#include <string_view>

#include "core/CalendarDate.hpp"

namespace voxtrench {
namespace {

struct DateText {
    std::string_view text;
    // Empty when the text must be refused.
    std::optional<CalendarDate> date;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DateText. The quotes make the empty text and a trailing space visible in a failure.
void PrintTo(const DateText& tried, std::ostream* out) {
    *out << '"' << tried.text << '"';
}

class DateParse : public ::testing::TestWithParam<DateText> {};

TEST_P(DateParse, ReadsOnlyDaysThatExistWrittenInFull) {
    EXPECT_EQ(CalendarDate::Parse(GetParam().text), GetParam().date);
    // An accepted text must come back unchanged, which also holds the year to four digits: 999 is
    // written "0999".
    if (GetParam().date) {
        EXPECT_EQ(GetParam().date->Text(), GetParam().text);
    }
}

// The leap days cover the century rule: 2000 divides by 400 and has a 29 February, 1900 does not.
INSTANTIATE_TEST_SUITE_P(Texts, DateParse,
                         ::testing::Values(DateText{"2027-01-05", CalendarDate{2027, 1, 5}},
                                           DateText{"2024-02-29", CalendarDate{2024, 2, 29}},
                                           DateText{"2000-02-29", CalendarDate{2000, 2, 29}},
                                           DateText{"0999-12-31", CalendarDate{999, 12, 31}},
                                           DateText{"2023-02-29", std::nullopt}, DateText{"1900-02-29", std::nullopt},
                                           DateText{"2027-04-31", std::nullopt}, DateText{"2027-13-01", std::nullopt},
                                           DateText{"2027-00-10", std::nullopt}, DateText{"2027-01-00", std::nullopt},
                                           DateText{"2027-1-05", std::nullopt}, DateText{"2027-01-05 ", std::nullopt},
                                           DateText{"2027/01/05", std::nullopt}, DateText{"+027-01-05", std::nullopt},
                                           DateText{"", std::nullopt}));

TEST(CalendarDateTest, UtcDateOfAnInstant) {
    const auto at = [](long long seconds) {
        return CalendarDate::Utc(std::chrono::system_clock::time_point(std::chrono::seconds(seconds)));
    };
    EXPECT_EQ(at(0), (CalendarDate{1970, 1, 1}));
    // One second before the epoch belongs to the previous day; a division that truncates toward
    // zero would give 1 January 1970.
    EXPECT_EQ(at(-1), (CalendarDate{1969, 12, 31}));
    EXPECT_EQ(at(951782400), (CalendarDate{2000, 2, 29}));
    // This second and the next one lie on either side of a UTC midnight, so the date has to change
    // between them.
    EXPECT_EQ(at(1735689599), (CalendarDate{2024, 12, 31}));
    EXPECT_EQ(at(1735689600), (CalendarDate{2025, 1, 1}));
    EXPECT_EQ(at(1798761599), (CalendarDate{2026, 12, 31}));
}

}  // namespace
}  // namespace voxtrench
