#include "ui/GameUIFacade.hpp"

#include <string>

#include "core/EnumNames.hpp"
#include "director/GameDirectorFacade.hpp"
#include "engine/Log.hpp"
#include "ui/GameUISetter.hpp"

namespace voxtrench::GameUI {

void GameUIFacade::OnClick(GameUIButton gameUIButton) {
    // Without a director the press has nowhere to go; say so rather than fall over.
    if (gameDirectorFacade == nullptr) {
        engine::Log::Error("GameUIFacade: no director to take " + std::string(EnumName(gameUIButton)));
        return;
    }
    gameDirectorFacade->OnClick(gameUIButton);
}

void GameUIFacade::SetGameUI() {
    engine::Log::Info("SetGameUI");
    gameUISetter->Set();
}

}  // namespace voxtrench::GameUI
