#pragma once

#include <chrono>

#include "platform/WallClock.hpp"

namespace voxtrench {

// Wall-clock time that moves only when told, so date and time rules can be tested frame by frame.
class HeadlessClock final : public WallClock {
public:
    // A fixed, ordinary date, so that runs without a chosen start are reproducible.
    static constexpr TimePoint kDefaultStart{std::chrono::sys_days{std::chrono::year{2024} / 1 / 1}};

    explicit HeadlessClock(TimePoint start = kDefaultStart) : now_(start) {}

    TimePoint Now() const override { return now_; }
    void Advance(double seconds) {
        now_ += std::chrono::duration_cast<TimePoint::duration>(std::chrono::duration<double>(seconds));
    }
    void Set(TimePoint now) { now_ = now; }

private:
    TimePoint now_;
};

}  // namespace voxtrench
