#pragma once

#include "core/GameEnum.hpp"
#include "engine/Component.hpp"
#include "ui/GameReviewCanvas/GameReviewCanvasFacade.hpp"

namespace voxtrench::GameReviewCanvas {

// Sits on a review panel button and names it to the facade.
class GameReviewCanvasEvent final : public engine::Component {
  public:
    GameReviewCanvasFacade* gameReviewCanvasFacade = nullptr;
    GameReviewCanvasButton gameReviewCanvasButton = GameReviewCanvasButton::BACKGROUND;

    void OnClick() { gameReviewCanvasFacade->OnClick(gameReviewCanvasButton); }
};

}  // namespace voxtrench::GameReviewCanvas
