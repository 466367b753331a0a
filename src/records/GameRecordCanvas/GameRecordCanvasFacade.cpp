/*
 * Relays calls for the records panel: presses go out to the director, while opening, closing and
 * confirming go to the displayer. The figures belong to the setter, apart from the fades, so
 * RefleshText can rewrite them without opening the panel again.
 */
#include "records/GameRecordCanvas/GameRecordCanvasFacade.hpp"

#include "director/GameDirectorFacade.hpp"
#include "engine/Log.hpp"

namespace voxtrench::GameRecordCanvas {

void GameRecordCanvasFacade::OnClick(GameRecordCanvasButton gameRecordCanvasButton) {
    engine::Log::Info("OnClick");
    gameDirectorFacade->OnClick(gameRecordCanvasButton);
}

void GameRecordCanvasFacade::ShowGameRecord() {
    engine::Log::Info("ShowGameRecord");
    // The labels are written before the fade starts, so it does not begin over older figures.
    gameRecordSetter->Set();
    gameRecordDisplayer->Display();
}

void GameRecordCanvasFacade::CloseGameRecordCanvas() {
    engine::Log::Info("CloseGameRecordCanvas");
    gameRecordDisplayer->Close();
}

void GameRecordCanvasFacade::DisplayConfirmMessage() {
    engine::Log::Info("DisplayConfirmMessage");
    gameRecordDisplayer->DisplayConfirmMessage();
}

void GameRecordCanvasFacade::DeleteConfirmMessage() {
    engine::Log::Info("DeleteConfirmMessage");
    gameRecordDisplayer->DeleteConfirmMessage();
}

void GameRecordCanvasFacade::RefleshText() {
    engine::Log::Info("RefleshText");
    gameRecordSetter->Set();
}

}  // namespace voxtrench::GameRecordCanvas
