#pragma once

#include "core/GameEnum.hpp"
#include "engine/Component.hpp"
#include "ui/ShowRuleCanvas/ShowRuleCanvasFacade.hpp"

namespace voxtrench::ShowRuleCanvas {

// Sits on the rules panel button and names it to the facade.
class ShowRuleCanvasEvent final : public engine::Component {
  public:
    ShowRuleCanvasFacade* showRuleCanvasFacade = nullptr;
    ShowRuleCanvasButton showRuleCanvasButton = ShowRuleCanvasButton::BACKGROUND;

    void OnClick() { showRuleCanvasFacade->OnClick(showRuleCanvasButton); }
};

}  // namespace voxtrench::ShowRuleCanvas
