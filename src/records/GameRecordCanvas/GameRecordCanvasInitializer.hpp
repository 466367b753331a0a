/*
 * Hides the records panel through PanelFade when the component starts.
 */
#pragma once

#include "engine/Component.hpp"
#include "engine/Node.hpp"
#include "engine/ui/PanelGroup.hpp"
#include "ui/PanelFade.hpp"

namespace voxtrench::GameRecordCanvas {

// The records panel starts hidden and transparent.
class GameRecordCanvasInitializer final : public engine::Component {
  public:
    engine::PanelGroup* gameRecordCanvasGroup = nullptr;
    engine::Node* gameRecordCanvas = nullptr;

    // Both pointers are dereferenced here, so they must be set before the component starts.
    void Start() override { PanelFade::Hide(*gameRecordCanvas, *gameRecordCanvasGroup); }
};

}  // namespace voxtrench::GameRecordCanvas
