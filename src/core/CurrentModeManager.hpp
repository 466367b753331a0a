#pragma once

#include <string_view>

#include "core/CalendarDate.hpp"
#include "core/GameEnum.hpp"
#include "engine/SingletonComponent.hpp"
#include "platform/PreferencesStore.hpp"

namespace voxtrench {

// The mode the games are played in, and the daily's date, today in UTC unless the run names one.
// The mode is the player's choice, kept for the next launch by its name under kModeKey.
class CurrentModeManager final : public engine::SingletonComponent<CurrentModeManager> {
public:
    static constexpr std::string_view kModeKey = "mode";

    GameMode CurrentMode = GameMode::CLASSIC;
    CalendarDate dailyDate = CalendarDate::Utc(std::chrono::system_clock::now());
    // Where the choice is kept; none keeps nothing.
    PreferencesStore* preferences = nullptr;

    // The choice kept from the last launch, unless one was made already in this run; a key that
    // names no mode leaves the classic game.
    void Start() override;
    // A player's choice of mode, played from the next game on and kept.
    void Choose(GameMode mode);

private:
    bool chosen_ = false;
};

}  // namespace voxtrench
