#pragma once

#include "engine/SingletonComponent.hpp"

namespace voxtrench {

// Each flag is held while a sequence runs that the buttons testing it must not interrupt.
class AnimatingStateManager final : public engine::SingletonComponent<AnimatingStateManager> {
public:
    bool ChangeLevelAnimating = false;
    bool EnterStageAnimating = false;
    bool FieldRotateAnimating = false;
    bool EnterInformationCanvasAnimating = false;
    bool EnterGameRecordCanvasAnimating = false;
    bool EnterGameReviewCanvasAnimating = false;
};

}  // namespace voxtrench
