#pragma once

#include <utility>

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

    // Every flag by its name, as the state dumps show them.
    static constexpr std::pair<const char*, bool AnimatingStateManager::*> kFlags[] = {
        {"ChangeLevelAnimating", &AnimatingStateManager::ChangeLevelAnimating},
        {"EnterStageAnimating", &AnimatingStateManager::EnterStageAnimating},
        {"FieldRotateAnimating", &AnimatingStateManager::FieldRotateAnimating},
        {"EnterInformationCanvasAnimating", &AnimatingStateManager::EnterInformationCanvasAnimating},
        {"EnterGameRecordCanvasAnimating", &AnimatingStateManager::EnterGameRecordCanvasAnimating},
        {"EnterGameReviewCanvasAnimating", &AnimatingStateManager::EnterGameReviewCanvasAnimating}};
};

}  // namespace voxtrench
