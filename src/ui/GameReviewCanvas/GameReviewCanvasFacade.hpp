#pragma once

#include "core/GameEnum.hpp"
#include "engine/Component.hpp"
#include "ui/GameReviewCanvas/GameReviewCanvasDisplayer.hpp"

namespace voxtrench {
class GameDirectorFacade;
}

namespace voxtrench::GameReviewCanvas {

// The review panel as the director sees it. Presses go on to the director unfiltered: the
// director alone decides what a press does while a fade runs.
class GameReviewCanvasFacade final : public engine::Component {
  public:
    GameDirectorFacade* gameDirectorFacade = nullptr;
    GameReviewCanvasDisplayer* gameReviewCanvasDisplayer = nullptr;

    void OnClick(GameReviewCanvasButton gameReviewCanvasButton);
    void ShowGameReviewCanvas();
    // Closes the review panel; the name is the one the director calls.
    void CloseGameRecordCanvas();
};

}  // namespace voxtrench::GameReviewCanvas
