#pragma once

#include "engine/Component.hpp"
#include "engine/Node.hpp"
#include "engine/ui/PanelGroup.hpp"

namespace voxtrench::ShowRuleCanvas {

// Fades the rules panel in and out under the information panel's flag,
// EnterInformationCanvasAnimating, so that the director's checks of that flag hold while either
// panel fades.
class RuleDisplayer final : public engine::Component {
  public:
    engine::Node* showRuleCanvas = nullptr;
    engine::PanelGroup* showRuleCanvasGroup = nullptr;

    // Both return at once; the fade runs over the following frames.
    void Display();
    void Close();

  private:
    engine::Routine _Display();
    engine::Routine _Close();
};

}  // namespace voxtrench::ShowRuleCanvas
