#pragma once

#include "core/GameEnum.hpp"
#include "engine/Component.hpp"
#include "records/GameRecordCanvas/GameRecordDisplayer.hpp"
#include "records/GameRecordCanvas/GameRecordSetter.hpp"

namespace voxtrench {
class GameDirectorFacade;
}

namespace voxtrench::GameRecordCanvas {

// The records panel as the director sees it. Presses go on to the director unfiltered: the
// director alone decides what a press does while a fade runs.
class GameRecordCanvasFacade final : public engine::Component {
  public:
    GameDirectorFacade* gameDirectorFacade = nullptr;
    GameRecordSetter* gameRecordSetter = nullptr;
    GameRecordDisplayer* gameRecordDisplayer = nullptr;

    void OnClick(GameRecordCanvasButton gameRecordCanvasButton);
    // The figures of the moment of opening, then the fade in.
    void ShowGameRecord();
    void CloseGameRecordCanvas();
    void DisplayConfirmMessage();
    // Takes the confirmation away again; deletes nothing.
    void DeleteConfirmMessage();
    void RefleshText();
};

}  // namespace voxtrench::GameRecordCanvas
