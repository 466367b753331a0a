#pragma once

#include "engine/Component.hpp"
#include "engine/Node.hpp"
#include "engine/ui/PanelGroup.hpp"

namespace voxtrench::GameReviewCanvas {

// Fades the review panel in and out under EnterGameReviewCanvasAnimating.
class GameReviewCanvasDisplayer final : public engine::Component {
  public:
    engine::Node* gameReviewCanvas = nullptr;
    engine::PanelGroup* gameReviewCanvasGroup = nullptr;

    // Both return at once; the fade runs over the following frames.
    void Display();
    void Close();

  private:
    engine::Routine _Display();
    engine::Routine _Close();
};

}  // namespace voxtrench::GameReviewCanvas
