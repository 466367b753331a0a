/*
 * Converts between ten-character date texts, clock times and year-month-day values. Parsing checks
 * the layout first, then the digits, then whether the day exists, and each check relies on the one
 * before it. The clock conversion is pure integer arithmetic and uses neither the time zone nor
 * the leap-year helpers.
 */
#include "core/CalendarDate.hpp"

#include <cstdio>

namespace voxtrench {
namespace {

bool IsLeap(std::int32_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// `month` must be 1 to 12, since it indexes the table unchecked.
std::int32_t DaysIn(std::int32_t year, std::int32_t month) {
    constexpr std::int32_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// The number the digits at text[from, from + count) spell; nothing if any is not a digit.
std::optional<std::int32_t> Digits(std::string_view text, std::size_t from, std::size_t count) {
    std::int32_t value = 0;
    for (std::size_t index = from; index < from + count; ++index) {
        if (text[index] < '0' || text[index] > '9') return std::nullopt;
        value = value * 10 + (text[index] - '0');
    }
    return value;
}

}  // namespace

std::optional<CalendarDate> CalendarDate::Parse(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const auto year = Digits(text, 0, 4);
    const auto month = Digits(text, 5, 2);
    const auto day = Digits(text, 8, 2);
    // The order matters: the month's range is tested before DaysIn uses it. 2023-02-29 fails here
    // because DaysIn gives 28.
    if (!year || !month || !day || *month < 1 || *month > 12 || *day < 1 || *day > DaysIn(*year, *month))
        return std::nullopt;
    return CalendarDate{*year, *month, *day};
}

CalendarDate CalendarDate::Utc(std::chrono::system_clock::time_point now) {
    // Days since 1970-01-01 to a civil date, by 400-year eras (Howard Hinnant's civil_from_days).
    const std::int64_t seconds = std::chrono::floor<std::chrono::seconds>(now.time_since_epoch()).count();
    // Division truncates toward zero, so negative values are shifted first to round down: -1
    // second gives day -1, not 0. The added 719468 moves day zero to 0000-03-01, which puts a leap
    // day last in its year.
    const std::int64_t days = (seconds >= 0 ? seconds : seconds - 86399) / 86400 + 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Months count from March as 0: dayOfYear 306 gives 10, which becomes January, day 1.
    const std::int64_t shifted = (5 * dayOfYear + 2) / 153;
    const auto day = static_cast<std::int32_t>(dayOfYear - (153 * shifted + 2) / 5 + 1);
    const auto month = static_cast<std::int32_t>(shifted < 10 ? shifted + 3 : shifted - 9);
    // January and February belong to the March-based year before, hence the added one.
    const auto year = static_cast<std::int32_t>(yearOfEra + era * 400 + (month <= 2));
    return {year, month, day};
}

std::string CalendarDate::Text() const {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", static_cast<int>(year), static_cast<int>(month),
                  static_cast<int>(day));
    return text;
}

}  // namespace voxtrench
