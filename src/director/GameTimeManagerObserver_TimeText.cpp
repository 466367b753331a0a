/*
 * Formats the shared game clock's elapsed seconds as label text on each update, and asks for
 * slow-paced frames only while that clock runs.
 */
#include "director/GameTimeManagerObserver_TimeText.hpp"

#include <cmath>
#include <cstdio>

#include "core/GameTimeManager.hpp"

namespace voxtrench {

engine::Motion GameTimeManagerObserver_TimeText::Moves() const {
    const GameTimeManager* manager = GameTimeManager::Instance();
    return manager && manager->isOn ? engine::Motion::Slow : engine::Motion::Still;
}

void GameTimeManagerObserver_TimeText::Update(float /*dt*/) {
    const float t = GameTimeManager::Instance()->passedTime;
    // Each part is cut, not rounded, so 75.5 seconds reads 01:15:500 and the seconds never show
    // 60.
    const auto minutes = static_cast<long long>(std::trunc(t / 60.0f));
    const auto seconds = static_cast<long long>(std::trunc(std::fmod(t, 60.0f)));
    const auto milliseconds = static_cast<long long>(std::trunc((t - std::trunc(t)) * 1000.0f));
    char text[48];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%03lld", minutes, seconds, milliseconds);
    timeText->text = text;
}

}  // namespace voxtrench
