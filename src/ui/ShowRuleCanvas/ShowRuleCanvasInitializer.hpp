/*
 * Hides the rules panel through PanelFade as soon as the component starts. Both pointers must be
 * set before Start runs, because it dereferences them.
 */
#pragma once

#include "engine/Component.hpp"
#include "engine/Node.hpp"
#include "engine/ui/PanelGroup.hpp"
#include "ui/PanelFade.hpp"

namespace voxtrench::ShowRuleCanvas {

// The rules panel starts hidden and transparent.
class ShowRuleCanvasInitializer final : public engine::Component {
  public:
    engine::PanelGroup* showRuleCanvasGroup = nullptr;
    engine::Node* showRuleCanvas = nullptr;

    void Start() override { PanelFade::Hide(*showRuleCanvas, *showRuleCanvasGroup); }
};

}  // namespace voxtrench::ShowRuleCanvas
