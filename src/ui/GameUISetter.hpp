#pragma once

#include <string>
#include <vector>

#include "core/GameEnum.hpp"
#include "engine/Component.hpp"
#include "engine/Node.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"

namespace voxtrench::GameUI {

// Rebuilds the whole main screen from the shared state: it keeps nothing of its own, so the
// screen always matches the state at the last call.
class GameUISetter final : public engine::Component {
public:
    engine::TextLabel* levelText = nullptr;
    engine::TextLabel* fieldText = nullptr;
    engine::TextLabel* minesText = nullptr;
    engine::Node* previousLevelButton = nullptr;
    engine::Node* followingLevelButton = nullptr;
    engine::Node* titleSceneUI_Up = nullptr;
    engine::Node* titleSceneUI_Down = nullptr;
    engine::Node* playSceneUI_Easy = nullptr;
    engine::Node* playSceneUI_Normal = nullptr;
    engine::Node* playSceneUI_Hard = nullptr;
    engine::Node* playSceneUI_Up = nullptr;
    engine::Node* playSceneUI_Down = nullptr;
    engine::Node* flagsText = nullptr;
    engine::TextLabel* gameLevelText = nullptr;
    engine::TextLabel* gameMinesText = nullptr;
    // The mode: the caption of the title's mode button, and its name in play.
    engine::TextLabel* modeText = nullptr;
    engine::TextLabel* gameModeText = nullptr;
    engine::Node* gameResultText = nullptr;
    engine::Node* shareButton = nullptr;
    engine::Node* digButton = nullptr;
    engine::Node* flagButton = nullptr;
    engine::Image* bgmButtonImage = nullptr;
    // Starts empty rather than null, so a loop over it is harmless before it is filled.
    std::vector<engine::Image*> playingOnlyEnableButtons;
    engine::Node* playSceneUI_Expert = nullptr;

    void Set();

private:
    void HideAll();
    void ShowTitle(GameLevel level);
    void ShowPlay(GameLevel level);
    void ShowResult(GameLevel level, const std::string& resultLine);
    void WritePlayCounters(GameLevel level);
    void SetBgmButton();
    engine::Node* LevelGroup(GameLevel level) const;
    // Static, so it cannot read the labels or nodes above.
    static std::string ClearLine();
};

}  // namespace voxtrench::GameUI
