#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace voxtrench {

// A day of the Gregorian calendar, as the daily cube names its board: one for everyone a UTC date.
struct CalendarDate {
    std::int32_t year = 1970;
    std::int32_t month = 1;
    std::int32_t day = 1;

    // Exactly YYYY-MM-DD of a day that exists; nothing for any other text.
    static std::optional<CalendarDate> Parse(std::string_view text);
    // The UTC date at `now`.
    static CalendarDate Utc(std::chrono::system_clock::time_point now);

    // YYYY-MM-DD.
    std::string Text() const;

    friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

}  // namespace voxtrench
