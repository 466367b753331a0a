#pragma once

#include "engine/SingletonComponent.hpp"

namespace voxtrench {

// Durations in seconds. The AutoRotateSpeed values are the time of one quarter turn of the title
// spin, so a larger value spins more slowly.
class AnimationConfig final : public engine::SingletonComponent<AnimationConfig> {
public:
    float SwitchLevelAnimationDuration = 0.3f;
    float AutoRotateSpeed_Easy = 2.0f;
    float AutoRotateSpeed_Normal = 3.0f;
    float AutoRotateSpeed_Hard = 3.0f;
    float ShutterMoveDuration = 0.3f;
    float ShutterWaitDuration = 1.0f;
    float FieldRotate90Duration = 0.3f;
    float RankingWaitDuration = 1.0f;
    float LevelSwitchArrowFlashDuration = 0.5f;
    float LabelFlashDuration = 0.8f;
    float InformationCanvasFadeDuration = 1.0f;
    float AutoRotateSpeed_Expert = 4.0f;
};

}  // namespace voxtrench
