/*
 * Lays a tick count out as a date and time by a pattern. TextForDisplay first checks that the
 * calendar can hold the count, then Format splits it once into parts and walks the pattern run by
 * run. Field turns each run of one repeated letter into text, with the run's length as the width.
 */
#include "services/TimeScore.hpp"

#include <chrono>
#include <cstdio>

namespace voxtrench {
namespace {

// Ten million ticks a second times 86,400 seconds.
constexpr std::int64_t kTicksPerDay = 864'000'000'000LL;

struct DateTimeParts {
    int year;
    unsigned month;
    unsigned day;
    std::int64_t hour;
    std::int64_t minute;
    std::int64_t second;
    std::int64_t fraction;  // ticks within the second, 0 to 9999999
};

// Expects ticks of zero or more. For 755'000'000 ticks (75.5 seconds) the day count is 0, giving
// day 1 of month 1 of year 1; the rest gives hour 0, minute 1, second 15 and fraction 5'000'000.
DateTimeParts Split(std::int64_t ticks) {
    using namespace std::chrono;
    const sys_days zero = year{1} / January / 1;
    const year_month_day date{zero + days{ticks / kTicksPerDay}};
    const std::int64_t inDay = ticks % kTicksPerDay;
    return {static_cast<int>(date.year()),     static_cast<unsigned>(date.month()),
            static_cast<unsigned>(date.day()), inDay / 36'000'000'000LL,
            inDay / 600'000'000LL % 60,        inDay / TimeSpan::kTicksPerSecond % 60,
            inDay % TimeSpan::kTicksPerSecond};
}

// The width is a minimum: 7 at width 2 gives "07", but 2024 at width 2 stays "2024".
std::string Padded(std::int64_t value, std::size_t width) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%0*lld", static_cast<int>(width), static_cast<long long>(value));
    return buffer;
}

// The first `digits` digits of the seven-digit fraction.
std::string Fraction(std::int64_t fraction, std::size_t digits) {
    // Padding to seven digits first keeps the leading zeros: 50'000 ticks become "0050000", so
    // three digits read "005", not "500".
    return Padded(fraction, 7).substr(0, digits);
}

std::string Field(char letter, std::size_t run, const DateTimeParts& parts) {
    switch (letter) {
        case 'y':
            return Padded(parts.year, run);
        case 'M':
            return Padded(parts.month, run);
        case 'd':
            return Padded(parts.day, run);
        case 'H':
            return Padded(parts.hour, run);
        case 'm':
            return Padded(parts.minute, run);
        case 'N':
            // One hour and five minutes read 65 here, where 'm' would read 05.
            return Padded(parts.hour * 60 + parts.minute, run);
        case 's':
            return Padded(parts.second, run);
        case 'f':
            return Fraction(parts.fraction, std::min<std::size_t>(run, 7));
        default:
            // Separators come through here too, so a run such as "--" is copied at its full
            // length.
            return std::string(run, letter);
    }
}

std::string Format(std::int64_t ticks, const std::string& pattern) {
    const DateTimeParts parts = Split(ticks);
    std::string text;
    for (std::size_t i = 0; i < pattern.size();) {
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == pattern[i])
            ++run;
        text += Field(pattern[i], run, parts);
        i += run;
    }
    return text;
}

}  // namespace

std::string TimeScore::TextForDisplay() const {
    // A point outside the calendar has no layout; its tick count is all there is to show.
    if (!IsWritable(time.ticks)) return TextForSave();
    return Format(time.ticks, format.empty() ? kDefaultFormat : format);
}

}  // namespace voxtrench
