#pragma once

#include "core/GameEnum.hpp"
#include "engine/Component.hpp"
#include "ui/InformationCanvas/InformationCanvasFacade.hpp"

namespace voxtrench::InformationCanvas {

// Sits on an information panel button and names it to the facade.
class InformationCanvasEvent final : public engine::Component {
  public:
    InformationCanvasFacade* informationCanvasFacade = nullptr;
    InformationCanvasButton informationCanvasButton = InformationCanvasButton::BACKGROUND;

    void OnClick() { informationCanvasFacade->OnClick(informationCanvasButton); }
};

}  // namespace voxtrench::InformationCanvas
