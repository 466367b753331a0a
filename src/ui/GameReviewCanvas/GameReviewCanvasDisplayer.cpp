/*
 * Starts the review panel's fades as routines. The private methods are not coroutines themselves:
 * they return the routine that PanelFade makes, which StartRoutine then runs. Opening and closing
 * pass the same AnimatingStateManager member, so both fades count as the same animating state.
 */
#include "ui/GameReviewCanvas/GameReviewCanvasDisplayer.hpp"

#include "engine/Log.hpp"
#include "ui/PanelFade.hpp"

namespace voxtrench::GameReviewCanvas {

void GameReviewCanvasDisplayer::Display() {
    engine::Log::Info("Display");
    StartRoutine(_Display());
}

void GameReviewCanvasDisplayer::Close() {
    engine::Log::Info("Close");
    StartRoutine(_Close());
}

engine::Routine GameReviewCanvasDisplayer::_Display() {
    return PanelFade::Display(gameReviewCanvas, gameReviewCanvasGroup,
                              &AnimatingStateManager::EnterGameReviewCanvasAnimating);
}

engine::Routine GameReviewCanvasDisplayer::_Close() {
    return PanelFade::Close(gameReviewCanvas, gameReviewCanvasGroup,
                            &AnimatingStateManager::EnterGameReviewCanvasAnimating);
}

}  // namespace voxtrench::GameReviewCanvas
