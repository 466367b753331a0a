#include "core/GameTimeManager.hpp"

#include <cmath>
#include <cstdint>

#include "engine/Runtime.hpp"

namespace voxtrench {

// The clock as read at the start of the frame, which every part of the frame sees: the frame in
// which the first dig is pressed counts from zero.
void GameTimeManager::StartTimer() {
    isOn = true;
    origin_ = GetRuntime().GetTime().realTime - static_cast<double>(passedTime);
}

void GameTimeManager::Update(float /*dt*/) {
    if (isOn) passedTime = static_cast<float>(GetRuntime().GetTime().realTime - origin_);
}

TimeSpan GameTimeManager::ScoreOf(float seconds) {
    // Float arithmetic throughout, as the on-screen time does, so the two always agree.
    const auto minutes = static_cast<std::int64_t>(std::trunc(seconds / 60.0f));
    const auto wholeSeconds = static_cast<std::int64_t>(std::trunc(std::fmod(seconds, 60.0f)));
    const auto milliseconds = static_cast<std::int64_t>(std::trunc((seconds - std::trunc(seconds)) * 1000.0f));
    return TimeSpan::FromMilliseconds((minutes * 60 + wholeSeconds) * 1000 + milliseconds);
}

}  // namespace voxtrench
