/*
 * Runs the information panel's fades as routines: the public calls log and pass a routine to
 * StartRoutine, and the private ones bind the panel, its group and the animation flag to
 * PanelFade's shared fades.
 */
#include "ui/InformationCanvas/InformationDisplayer.hpp"

#include "engine/Log.hpp"
#include "ui/PanelFade.hpp"

namespace voxtrench::InformationCanvas {

void InformationDisplayer::Display() {
    engine::Log::Info("Display");
    StartRoutine(_Display());
}

void InformationDisplayer::Close() {
    engine::Log::Info("Close");
    StartRoutine(_Close());
}

// Not a coroutine itself: it hands back PanelFade's routine, which does the waiting.
engine::Routine InformationDisplayer::_Display() {
    return PanelFade::Display(informationCanvas, informationCanvasGroup,
                              &AnimatingStateManager::EnterInformationCanvasAnimating);
}

engine::Routine InformationDisplayer::_Close() {
    return PanelFade::Close(informationCanvas, informationCanvasGroup,
                            &AnimatingStateManager::EnterInformationCanvasAnimating);
}

}  // namespace voxtrench::InformationCanvas
