#pragma once

#include <cstdint>
#include <optional>

#include "app/session/FramePacer.hpp"
#include "app/session/InputLayer.hpp"
#include "app/session/SessionShell.hpp"
#include "backends/houseads/HouseAdService.hpp"
#include "core/CalendarDate.hpp"
#include "core/GameEnum.hpp"
#include "engine/Runtime.hpp"
#include "platform/Platform.hpp"

namespace voxtrench {

// The game over a platform, as every build runs it. Init is the constructor: the random source
// and the no-guess boards seeded, the house advertisements set as configured, the scenes registered and the main scene
// loaded. Frame runs one frame in the one order every build keeps: the player's events, the
// game, the draw (of the frames that show a change), the platform's end of the frame. Shutdown is
// the destructor.
class GameSession {
public:
    // `realClock` is the session's monotonic clock, which the play time reads; the frames' steps
    // drive the animations.
    GameSession(SessionShell& shell, Platform& platform, HouseAdService& ads, std::optional<std::uint64_t> seed,
                engine::Runtime::Clock realClock, InputLayer::Overlay overlay = {});
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // The mode and the daily's date a run's command line names, taken as a player's choice on the
    // title would be, the mode kept for the next launch; what it leaves out stays as it was.
    void Choose(std::optional<GameMode> mode, std::optional<CalendarDate> date);

    void Frame(float dt);
    // Seconds the loop may wait for the player before the next frame; none while anything moves.
    std::optional<double> IdleFor() const { return pacer_.IdleFor(runtime_.RealTimeNow()); }

    engine::Runtime& Runtime() { return runtime_; }
    const engine::Runtime& Runtime() const { return runtime_; }
    InputLayer& Input() { return input_; }

private:
    SessionShell& shell_;
    engine::Runtime runtime_;
    InputLayer input_;
    FramePacer pacer_;
};

}  // namespace voxtrench
