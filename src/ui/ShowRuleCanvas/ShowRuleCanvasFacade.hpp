#pragma once

#include "core/GameEnum.hpp"
#include "engine/Component.hpp"
#include "ui/ShowRuleCanvas/RuleDisplayer.hpp"
#include "ui/ShowRuleCanvas/ShowRuleSetter.hpp"

namespace voxtrench {
class GameDirectorFacade;
}

namespace voxtrench::ShowRuleCanvas {

// The rules panel as the director sees it. Presses go on to the director unfiltered: the
// director alone decides what a press does while a fade runs.
class ShowRuleCanvasFacade final : public engine::Component {
  public:
    GameDirectorFacade* gameDirectorFacade = nullptr;
    RuleDisplayer* ruleDisplayer = nullptr;
    ShowRuleSetter* showRuleSetter = nullptr;

    void OnClick(ShowRuleCanvasButton showRuleCanvasButton);
    // In the system's language, scrolled to the top.
    void ShowRule();
    void CloseShowRuleCanvas();
};

}  // namespace voxtrench::ShowRuleCanvas
