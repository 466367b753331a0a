/*
 * Plays a tween on the local x of one node that carries the whole row. Directions other than the
 * two named ones do nothing.
 */
#include "presentation/BackgroundImagesMover.hpp"

#include "core/AnimationConfig.hpp"
#include "engine/Log.hpp"
#include "engine/Tween.hpp"
#include "ui/ScreenSizeManager.hpp"

namespace voxtrench::BackgroundImages {

void BackgroundImagesMover::Move(LevelSelectDirection direction) {
    engine::Log::Info("Move");
    if (direction != LevelSelectDirection::FOLLOWING && direction != LevelSelectDirection::PREVIOUS) return;
    const float from = allBackgroundImages->localPosition.x;
    const float step = static_cast<float>(ScreenSizeManager::Instance()->OriginalScreenWidth);
    // Counted from where the row stands now: with a width of 1080 and x at -1080, FOLLOWING heads
    // for -2160 and PREVIOUS for 0.
    const float target = direction == LevelSelectDirection::FOLLOWING ? from - step : from + step;
    engine::tween::MoveLocalX(*allBackgroundImages, target, AnimationConfig::Instance()->SwitchLevelAnimationDuration)
        ->Play();
}

}  // namespace voxtrench::BackgroundImages
