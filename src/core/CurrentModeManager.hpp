#pragma once

#include "core/CalendarDate.hpp"
#include "core/GameEnum.hpp"
#include "engine/SingletonComponent.hpp"

namespace voxtrench {

// The mode the games are played in, and the daily's date, today in UTC unless the run names one.
class CurrentModeManager final : public engine::SingletonComponent<CurrentModeManager> {
public:
    GameMode CurrentMode = GameMode::CLASSIC;
    CalendarDate dailyDate = CalendarDate::Utc(std::chrono::system_clock::now());
};

}  // namespace voxtrench
