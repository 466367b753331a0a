#pragma once

#include <chrono>

#include "platform/WallClock.hpp"

namespace voxtrench {

// Wall-clock time that moves only when told, so date and time rules can be tested frame by frame.
class HeadlessClock final : public WallClock {
public:
    // A fixed, ordinary date, so that runs without a chosen start are reproducible.
    static constexpr TimePoint kDefaultStart{std::chrono::sys_days{std::chrono::year{2024} / 1 / 1}};

    explicit HeadlessClock(TimePoint start = kDefaultStart) : start_(start) {}

    // The seconds are summed before they are rounded to the clock's tick, so that a long run of
    // frame steps that are no whole number of ticks does not drift.
    TimePoint Now() const override {
        return start_ + std::chrono::round<TimePoint::duration>(std::chrono::duration<double>(elapsed_));
    }
    void Advance(double seconds) { elapsed_ += seconds; }
    void Set(TimePoint now) {
        start_ = now;
        elapsed_ = 0.0;
    }

private:
    TimePoint start_;
    double elapsed_ = 0.0;
};

}  // namespace voxtrench
