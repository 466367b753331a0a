#pragma once

#include "engine/Component.hpp"
#include "engine/Node.hpp"
#include "engine/ui/PanelGroup.hpp"

namespace voxtrench::InformationCanvas {

// Fades the information panel in and out under EnterInformationCanvasAnimating.
class InformationDisplayer final : public engine::Component {
  public:
    engine::Node* informationCanvas = nullptr;
    engine::PanelGroup* informationCanvasGroup = nullptr;

    // Both return at once; the fade runs over the following frames.
    void Display();
    void Close();

  private:
    engine::Routine _Display();
    engine::Routine _Close();
};

}  // namespace voxtrench::InformationCanvas
