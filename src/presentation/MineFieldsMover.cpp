/*
 * Starts a timed sideways slide of the node that carries the strip, one cube spacing for each
 * call.
 */
#include "presentation/MineFieldsMover.hpp"

#include "core/AnimationConfig.hpp"
#include "engine/Log.hpp"
#include "engine/Tween.hpp"
#include "ui/ScreenSizeManager.hpp"

namespace voxtrench {

void MineFieldsMover::Move(LevelSelectDirection direction) {
    engine::Log::Info("Move");
    // The target is counted from the present position, so the last slide must have ended for the
    // strip to stop on a cube.
    const float from = allMineFields->localPosition.x;
    const float step = 1.5f * static_cast<float>(ScreenSizeManager::Instance()->OriginalScreenWidth);
    if (direction != LevelSelectDirection::FOLLOWING && direction != LevelSelectDirection::PREVIOUS) return;
    // Later levels stand further right, so FOLLOWING moves the strip left: with a width of 1000,
    // from 0 to -1500.
    const float target = direction == LevelSelectDirection::FOLLOWING ? from - step : from + step;
    engine::tween::MoveLocalX(*allMineFields, target, AnimationConfig::Instance()->SwitchLevelAnimationDuration)
        ->Play();
}

}  // namespace voxtrench
