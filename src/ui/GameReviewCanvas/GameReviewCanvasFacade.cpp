/*
 * Carries button presses up to the director and requests to open or close the panel down to the
 * displayer, logging each one first. The requests only start a fade, so the panel is still
 * changing when they return.
 */
#include "ui/GameReviewCanvas/GameReviewCanvasFacade.hpp"

#include "director/GameDirectorFacade.hpp"
#include "engine/Log.hpp"

namespace voxtrench::GameReviewCanvas {

void GameReviewCanvasFacade::OnClick(GameReviewCanvasButton gameReviewCanvasButton) {
    engine::Log::Info("OnClick");
    gameDirectorFacade->OnClick(gameReviewCanvasButton);
}

void GameReviewCanvasFacade::ShowGameReviewCanvas() {
    engine::Log::Info("ShowGameReviewCanvas");
    gameReviewCanvasDisplayer->Display();
}

void GameReviewCanvasFacade::CloseGameRecordCanvas() {
    engine::Log::Info("CloseGameRecordCanvas");
    gameReviewCanvasDisplayer->Close();
}

}  // namespace voxtrench::GameReviewCanvas
