#pragma once

#include "core/TimeSpan.hpp"
#include "engine/SingletonComponent.hpp"

namespace voxtrench {

// The play time of one game, which is its score: it runs from the first dig to the clear.
class GameTimeManager final : public engine::SingletonComponent<GameTimeManager> {
public:
    bool isOn = false;
    float passedTime = 0.0f;

    void StartTimer() { isOn = true; }
    void StopTimer() { isOn = false; }
    void ResetTime() {
        isOn = false;
        passedTime = 0.0f;
    }
    // The elapsed time cut (not rounded) to the millisecond.
    TimeSpan GetTimeScore() const { return ScoreOf(passedTime); }
    static TimeSpan ScoreOf(float seconds);

    void Update(float dt) override {
        if (isOn) passedTime += dt;
    }
};

}  // namespace voxtrench
