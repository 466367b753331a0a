/*
 * Relays in two directions: presses go up to the director, and orders to show or close go down to
 * the displayer, each logged first. Neither pointer is checked, so both must be set before the
 * first call.
 */
#include "ui/InformationCanvas/InformationCanvasFacade.hpp"

#include "director/GameDirectorFacade.hpp"
#include "engine/Log.hpp"

namespace voxtrench::InformationCanvas {

void InformationCanvasFacade::OnClick(InformationCanvasButton informationCanvasButton) {
    engine::Log::Info("OnClick");
    gameDirectorFacade->OnClick(informationCanvasButton);
}

void InformationCanvasFacade::ShowInformation() {
    engine::Log::Info("ShowInformation");
    informationDisplayer->Display();
}

void InformationCanvasFacade::CloseInformationCanvas() {
    engine::Log::Info("CloseInformationCanvas");
    informationDisplayer->Close();
}

}  // namespace voxtrench::InformationCanvas
