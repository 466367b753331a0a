/*
 * Passes a press to the facade together with the button's identity.
 */
#include "ui/GameUIEvent.hpp"

#include "ui/GameUIFacade.hpp"

namespace voxtrench::GameUI {

void GameUIEvent::OnClick() {
    gameUIFacade->OnClick(gameUIButton);
}

}  // namespace voxtrench::GameUI
