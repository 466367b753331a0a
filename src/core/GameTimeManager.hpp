#pragma once

#include "core/TimeSpan.hpp"
#include "engine/SingletonComponent.hpp"

namespace voxtrench {

// The play time of one game, which is its score: it runs from the first dig to the clear. It is
// read off the session's real clock, not summed from frame steps, so a stalled, suspended or
// hidden program cannot hold the time of a ranked game, and a slow frame rate does not slow it.
class GameTimeManager final : public engine::SingletonComponent<GameTimeManager> {
public:
    bool isOn = false;
    float passedTime = 0.0f;

    void StartTimer();
    void StopTimer() { isOn = false; }
    void ResetTime() {
        isOn = false;
        passedTime = 0.0f;
    }
    // The elapsed time cut (not rounded) to the millisecond.
    TimeSpan GetTimeScore() const { return ScoreOf(passedTime); }
    static TimeSpan ScoreOf(float seconds);

    void Update(float dt) override;

private:
    // The real time at which `passedTime` would have been zero, kept in double precision: a
    // float summed frame by frame loses seconds over a long game.
    double origin_ = 0.0;
};

}  // namespace voxtrench
