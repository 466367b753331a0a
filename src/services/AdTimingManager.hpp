#pragma once

#include "engine/SingletonComponent.hpp"
#include "platform/WallClock.hpp"

namespace voxtrench {

// When the last interstitial was shown. Kept in memory only: every run starts as if none had
// ever been shown.
class AdTimingManager final : public engine::SingletonComponent<AdTimingManager> {
  public:
    WallClock::TimePoint LastAdDateTime = WallClock::TimePoint::min();
    const WallClock* clock = nullptr;

    void SetLastAdDateTime() {
        if (clock)
            LastAdDateTime = clock->Now();
    }
};

}  // namespace voxtrench
