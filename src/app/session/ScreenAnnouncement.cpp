#include "app/session/ScreenAnnouncement.hpp"

#include <algorithm>
#include <cctype>
#include <utility>

#include "app/session/KeyFocus.hpp"
#include "core/CurrentLevelManager.hpp"
#include "core/CurrentSceneManager.hpp"
#include "core/EnumNames.hpp"
#include "core/GameConfig.hpp"
#include "engine/ui/TextInputField.hpp"
#include "engine/ui/TextLabel.hpp"
#include "field/CurrentCursorManager.hpp"
#include "field/CurrentMineFieldManager.hpp"
#include "field/MinesPositionManager.hpp"
#include "scene/PanelStack.hpp"
#include "ui/Announcement.hpp"
#include "ui/GameUIEvent.hpp"

namespace voxtrench {
namespace {

// "BACK_TO_TITLE" as "back to title".
std::string Spoken(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return c == '_' ? ' ' : static_cast<char>(std::tolower(c)); });
    return name;
}

// The name the game gives the button on the node; empty for none of its buttons.
std::string ButtonName(const engine::Runtime& runtime, const engine::Node& node) {
    if (const auto* event = node.GetComponent<GameUI::GameUIEvent>()) return std::string(EnumName(event->gameUIButton));
    for (const Panel* panel : PanelStack()) {
        if (std::string name = panel->ButtonName(runtime, node); !name.empty()) return name;
    }
    return {};
}

// What the focused element says of itself: its text, else the name of what it does.
std::string FocusName(const engine::Runtime& runtime, const engine::Node& node) {
    if (const auto* field = node.GetComponent<engine::TextInputField>()) {
        const std::string placeholder = field->placeholder ? field->placeholder->text : std::string();
        return (placeholder.empty() ? std::string("name") : placeholder) + " field";
    }
    if (const auto* label = node.GetComponentInChildren<engine::TextLabel>(); label && !label->text.empty()) {
        return label->text;
    }
    if (std::string name = ButtonName(runtime, node); !name.empty()) return Spoken(std::move(name));
    return node.name;
}

}  // namespace

std::string ScreenAnnouncement(const engine::Runtime& runtime, bool japanese) {
    AnnouncedGame game;
    game.japanese = japanese;
    if (const Panel* panel = TopPanel(runtime)) game.panel = panel->Words();
    if (const auto* scene = runtime.FindComponent<CurrentSceneManager>()) game.scene = scene->CurrentScene;
    if (const auto* level = runtime.FindComponent<CurrentLevelManager>()) game.level = level->CurrentLevel;
    const auto* cursor = runtime.FindComponent<CurrentCursorManager>();
    const auto* field = runtime.FindComponent<CurrentMineFieldManager>();
    if (cursor) game.cursor = cursor->Position();
    if (cursor && field && field->mineFieldCurrentStatesMap.Contains(cursor->pointX, cursor->pointY, cursor->pointZ)) {
        game.cell = field->mineFieldCurrentStatesMap(cursor->pointX, cursor->pointY, cursor->pointZ);
    }
    const auto* mines = runtime.FindComponent<MinesPositionManager>();
    if (game.cell == MineFieldCurrentState::DIGGED && mines && cursor) {
        game.minesAround = mines->GetAroundMinesSum(cursor->pointX, cursor->pointY, cursor->pointZ);
    }
    if (const auto* config = runtime.FindComponent<GameConfig>(); config && field) {
        game.flagsLeft = config->MinesSum(game.level) - field->GetFlagsSum();
    }
    if (const engine::Node* time = runtime.FindNode("TimeText")) {
        if (const auto* label = time->GetComponentInChildren<engine::TextLabel>()) game.time = label->text;
    }
    if (const engine::Node* focused = FocusedNode(runtime)) game.focus = FocusName(runtime, *focused);
    return Announcement(game);
}

}  // namespace voxtrench
