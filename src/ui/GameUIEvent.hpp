#pragma once

#include "core/GameEnum.hpp"
#include "engine/Component.hpp"

namespace voxtrench::GameUI {

class GameUIFacade;

// Sits on every main-screen button and tells the facade which button it is.
class GameUIEvent final : public engine::Component {
public:
    GameUIFacade* gameUIFacade = nullptr;
    GameUIButton gameUIButton = GameUIButton::BACKGROUND;

    void OnClick();
};

}  // namespace voxtrench::GameUI
