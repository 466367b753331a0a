/*
 * Runs the rules panel's fades as routines: the public calls log and start them, and the private
 * ones choose the panel and group. Both pointers must be set by then, since PanelFade dereferences
 * them unchecked.
 */
#include "ui/ShowRuleCanvas/RuleDisplayer.hpp"

#include "engine/Log.hpp"
#include "ui/PanelFade.hpp"

namespace voxtrench::ShowRuleCanvas {

void RuleDisplayer::Display() {
    engine::Log::Info("Display");
    StartRoutine(_Display());
}

void RuleDisplayer::Close() {
    engine::Log::Info("Close");
    StartRoutine(_Close());
}

engine::Routine RuleDisplayer::_Display() {
    return PanelFade::Display(showRuleCanvas, showRuleCanvasGroup,
                              &AnimatingStateManager::EnterInformationCanvasAnimating);
}

// The panel stays active until the fade's wait ends.
engine::Routine RuleDisplayer::_Close() {
    return PanelFade::Close(showRuleCanvas, showRuleCanvasGroup,
                            &AnimatingStateManager::EnterInformationCanvasAnimating);
}

}  // namespace voxtrench::ShowRuleCanvas
