#pragma once

#include "core/GameEnum.hpp"
#include "engine/Component.hpp"

namespace voxtrench {
class GameDirectorFacade;
}

namespace voxtrench::GameUI {

class GameUISetter;

// The main screen as the director sees it: presses go up to the director unfiltered, and the
// director asks for the screen to be rebuilt whenever the shared state has changed.
class GameUIFacade final : public engine::Component {
public:
    GameDirectorFacade* gameDirectorFacade = nullptr;
    GameUISetter* gameUISetter = nullptr;

    void OnClick(GameUIButton gameUIButton);
    void SetGameUI();
};

}  // namespace voxtrench::GameUI
