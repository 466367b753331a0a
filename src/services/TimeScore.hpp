#pragma once

#include <string>

#include "core/TimeSpan.hpp"
#include "services/IScore.hpp"

namespace voxtrench {

// A clear time. It reads as the time of day that lies `time` after midnight of day 1 of month 1
// of year 1, so a date-and-time pattern lays it out. `format` letters, each repeated to the
// number of digits wanted: yyyy year, MM month, dd day, HH hour, mm minute, NN minute of the day
// (the hours counted in, as the game writes every time), ss second, f to fffffff fractions of a
// second; anything else is written as it stands. The store receives the tick count, which orders
// the board.
class TimeScore final : public IScore {
public:
    static constexpr const char* kDefaultFormat = "yyyy-MM-dd HH:mm:ss";

    TimeScore(TimeSpan time, std::string format) : time(time), format(std::move(format)) {}

    ScoreType Type() const override { return ScoreType::Time; }
    std::string TextForDisplay() const override;
    std::string TextForSave() const override { return std::to_string(time.ticks); }
    double Value() const override { return static_cast<double>(time.ticks); }

    // The last tick of 31 December 9999, the latest point the layout can write.
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999LL;
    // Whether `ticks` names a point the layout can write: from the zero date to the end of 9999.
    static bool IsWritable(std::int64_t ticks) { return ticks >= 0 && ticks <= kMaxTicks; }

    TimeSpan time;
    std::string format;
};

}  // namespace voxtrench
