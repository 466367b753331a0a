/*
 * Puts the information panel into its closed state at start-up, alpha 0 and node switched off.
 * Both pointers are dereferenced unchecked, so they must be wired before Start() runs.
 */
#pragma once

#include "engine/Component.hpp"
#include "engine/Node.hpp"
#include "engine/ui/PanelGroup.hpp"
#include "ui/PanelFade.hpp"

namespace voxtrench::InformationCanvas {

// The information panel starts hidden and transparent.
class InformationCanvasInitializer final : public engine::Component {
  public:
    engine::PanelGroup* informationCanvasGroup = nullptr;
    engine::Node* informationCanvas = nullptr;

    void Start() override { PanelFade::Hide(*informationCanvas, *informationCanvasGroup); }
};

}  // namespace voxtrench::InformationCanvas
