#pragma once

#include "core/GameEnum.hpp"
#include "engine/Component.hpp"
#include "ui/InformationCanvas/InformationDisplayer.hpp"

namespace voxtrench {
class GameDirectorFacade;
}

namespace voxtrench::InformationCanvas {

// The information panel as the director sees it. Presses go on to the director unfiltered: the
// director alone decides what a press does while a fade runs.
class InformationCanvasFacade final : public engine::Component {
  public:
    GameDirectorFacade* gameDirectorFacade = nullptr;
    InformationDisplayer* informationDisplayer = nullptr;

    void OnClick(InformationCanvasButton informationCanvasButton);
    void ShowInformation();
    void CloseInformationCanvas();
};

}  // namespace voxtrench::InformationCanvas
