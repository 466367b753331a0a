/*
 * Starts the fades of the records panel as routines and switches its confirmation row at once. The
 * fading itself is left to PanelFade, and the four nodes of the row change together in
 * ShowConfirmation.
 */
#include "records/GameRecordCanvas/GameRecordDisplayer.hpp"

#include "engine/Log.hpp"
#include "ui/PanelFade.hpp"

namespace voxtrench::GameRecordCanvas {

void GameRecordDisplayer::Display() {
    engine::Log::Info("Display");
    StartRoutine(_Display());
}

void GameRecordDisplayer::Close() {
    engine::Log::Info("Close");
    StartRoutine(_Close());
}

void GameRecordDisplayer::DisplayConfirmMessage() {
    engine::Log::Info("DisplayConfirmMessage");
    ShowConfirmation(true);
}

void GameRecordDisplayer::DeleteConfirmMessage() {
    engine::Log::Info("DeleteConfirmMessage");
    ShowConfirmation(false);
}

engine::Routine GameRecordDisplayer::_Display() {
    // The callback puts the row back to asking, so a panel closed while confirming does not open
    // that way.
    return PanelFade::Display(gameRecordCanvas, gameRecordCanvasGroup,
                              &AnimatingStateManager::EnterGameRecordCanvasAnimating,
                              [this] { ShowConfirmation(false); });
}

engine::Routine GameRecordDisplayer::_Close() {
    return PanelFade::Close(gameRecordCanvas, gameRecordCanvasGroup,
                            &AnimatingStateManager::EnterGameRecordCanvasAnimating);
}

void GameRecordDisplayer::ShowConfirmation(bool confirming) {
    // The delete button is the inverse of the other three, so it never shows beside the OK button.
    deleteRecordButton->SetActive(!confirming);
    areYouSureLabel->SetActive(confirming);
    deleteOKButton->SetActive(confirming);
    cancelButton->SetActive(confirming);
}

}  // namespace voxtrench::GameRecordCanvas
