#pragma once

#include "core/GameEnum.hpp"
#include "engine/Component.hpp"
#include "records/GameRecordCanvas/GameRecordCanvasFacade.hpp"

namespace voxtrench::GameRecordCanvas {

// Sits on a records panel button and names it to the facade.
class GameRecordCanvasEvent final : public engine::Component {
  public:
    GameRecordCanvasFacade* gameRecordCanvasFacade = nullptr;
    GameRecordCanvasButton gameRecordCanvasButton = GameRecordCanvasButton::BACKGROUND;

    void OnClick() { gameRecordCanvasFacade->OnClick(gameRecordCanvasButton); }
};

}  // namespace voxtrench::GameRecordCanvas
