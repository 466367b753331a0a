/*
 * Puts the review panel into its hidden state at start, using the helper that also fades it. Both
 * pointers are dereferenced there, so they must be wired before Start runs.
 */
#pragma once

#include "engine/Component.hpp"
#include "engine/Node.hpp"
#include "engine/ui/PanelGroup.hpp"
#include "ui/PanelFade.hpp"

namespace voxtrench::GameReviewCanvas {

// The review panel starts hidden and transparent.
class GameReviewCanvasInitializer final : public engine::Component {
  public:
    engine::PanelGroup* gameReviewCanvasGroup = nullptr;
    engine::Node* gameReviewCanvas = nullptr;

    void Start() override { PanelFade::Hide(*gameReviewCanvas, *gameReviewCanvasGroup); }
};

}  // namespace voxtrench::GameReviewCanvas
