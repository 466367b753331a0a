/*
 * Relays presses to the director and opens or closes the rules. Opening sets the language and the
 * scroll position before the displayer is called, so the panel comes up with its content already
 * chosen.
 */
#include "ui/ShowRuleCanvas/ShowRuleCanvasFacade.hpp"

#include "director/GameDirectorFacade.hpp"
#include "engine/Log.hpp"

namespace voxtrench::ShowRuleCanvas {

void ShowRuleCanvasFacade::OnClick(ShowRuleCanvasButton showRuleCanvasButton) {
    engine::Log::Info("OnClick");
    gameDirectorFacade->OnClick(showRuleCanvasButton);
}

void ShowRuleCanvasFacade::ShowRule() {
    engine::Log::Info("ShowRule");
    showRuleSetter->Set();
    ruleDisplayer->Display();
}

void ShowRuleCanvasFacade::CloseShowRuleCanvas() {
    engine::Log::Info("CloseShowRuleCanvas");
    ruleDisplayer->Close();
}

}  // namespace voxtrench::ShowRuleCanvas
