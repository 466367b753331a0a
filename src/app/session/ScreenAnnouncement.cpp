/*
 * Gathers the state of the screen into an AnnouncedGame and hands it to Announcement for the
 * wording. The scene, level, cursor, field, mines and time are read from components and nodes
 * found in the runtime, and a source that is absent leaves its default in place. OpenPanel picks
 * one panel by a fixed order of checks, and FocusName puts the keyboard's focus into words. Later
 * values build on earlier ones: the mine count needs the cell, and the flags left need the level.
 */
#include "app/session/ScreenAnnouncement.hpp"

#include <algorithm>
#include <cctype>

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
#include "records/GameRecordCanvas/GameRecordCanvasEvent.hpp"
#include "records/GameRecordCanvas/GameRecordDisplayer.hpp"
#include "services/RankingSceneManager.hpp"
#include "ui/Announcement.hpp"
#include "ui/GameReviewCanvas/GameReviewCanvasDisplayer.hpp"
#include "ui/GameReviewCanvas/GameReviewCanvasEvent.hpp"
#include "ui/GameUIEvent.hpp"
#include "ui/InformationCanvas/InformationCanvasEvent.hpp"
#include "ui/InformationCanvas/InformationDisplayer.hpp"
#include "ui/ShowRuleCanvas/RuleDisplayer.hpp"
#include "ui/ShowRuleCanvas/ShowRuleCanvasEvent.hpp"

namespace voxtrench {
namespace {

bool Shown(const engine::Node* node) {
    return node != nullptr && node->ActiveInHierarchy();
}

// The top-most panel first.
AnnouncedPanel OpenPanel(const engine::Runtime& runtime) {
    // The ranking counts as open as soon as its manager is found; the panels below must also have
    // their canvas showing.
    if (runtime.FindComponent<RankingSceneManager>()) return AnnouncedPanel::RANKING;
    if (const auto* panel = runtime.FindComponent<GameRecordCanvas::GameRecordDisplayer>();
        panel && Shown(panel->gameRecordCanvas)) {
        return AnnouncedPanel::RECORDS;
    }
    if (const auto* panel = runtime.FindComponent<GameReviewCanvas::GameReviewCanvasDisplayer>();
        panel && Shown(panel->gameReviewCanvas)) {
        return AnnouncedPanel::REVIEW;
    }
    if (const auto* panel = runtime.FindComponent<ShowRuleCanvas::RuleDisplayer>();
        panel && Shown(panel->showRuleCanvas)) {
        return AnnouncedPanel::RULES;
    }
    if (const auto* panel = runtime.FindComponent<InformationCanvas::InformationDisplayer>();
        panel && Shown(panel->informationCanvas)) {
        return AnnouncedPanel::INFORMATION;
    }
    return AnnouncedPanel::NONE;
}

// "BACK_TO_TITLE" as "back to title".
template <class E>
std::string Spoken(E value) {
    std::string name(EnumName(value));
    // The character is taken as unsigned because std::tolower is undefined for negative values
    // other than EOF.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return c == '_' ? ' ' : static_cast<char>(std::tolower(c)); });
    return name;
}

// Empty when the node has no T, which lets FocusName pass over the event types a button does not
// carry.
template <class T, class E>
std::string EventName(const engine::Node& node, E T::*field) {
    const auto* event = node.GetComponent<T>();
    return event ? Spoken(event->*field) : std::string();
}

// What the focused element says of itself: its text, else the name of what it does.
std::string FocusName(const engine::Node& node) {
    // A text field is described by its placeholder and not by what was typed: a placeholder
    // "Nickname" gives "Nickname field", and a missing or empty one gives "name field".
    if (const auto* field = node.GetComponent<engine::TextInputField>()) {
        const std::string placeholder = field->placeholder ? field->placeholder->text : std::string();
        return (placeholder.empty() ? std::string("name") : placeholder) + " field";
    }
    if (const auto* label = node.GetComponentInChildren<engine::TextLabel>(); label && !label->text.empty()) {
        return label->text;
    }
    // The first name that is not empty wins. This is reached by buttons with no text of their own,
    // so one marked BACK_TO_TITLE is read as "back to title".
    for (std::string name : {EventName(node, &GameUI::GameUIEvent::gameUIButton),
                             EventName(node, &GameRecordCanvas::GameRecordCanvasEvent::gameRecordCanvasButton),
                             EventName(node, &GameReviewCanvas::GameReviewCanvasEvent::gameReviewCanvasButton),
                             EventName(node, &ShowRuleCanvas::ShowRuleCanvasEvent::showRuleCanvasButton),
                             EventName(node, &InformationCanvas::InformationCanvasEvent::informationCanvasButton)}) {
        if (!name.empty()) return name;
    }
    // The last resort, for a button with neither text nor one of the events above.
    return node.name;
}

}  // namespace

std::string ScreenAnnouncement(const engine::Runtime& runtime, bool japanese) {
    AnnouncedGame game;
    game.japanese = japanese;
    game.panel = OpenPanel(runtime);
    // Must come before the flags below, which look up the mine total by game.level.
    if (const auto* scene = runtime.FindComponent<CurrentSceneManager>()) game.scene = scene->CurrentScene;
    if (const auto* level = runtime.FindComponent<CurrentLevelManager>()) game.level = level->CurrentLevel;
    const auto* cursor = runtime.FindComponent<CurrentCursorManager>();
    const auto* field = runtime.FindComponent<CurrentMineFieldManager>();
    if (cursor) game.cursor = cursor->Position();
    // The cursor's place is checked against the map before it is used as an index into it.
    if (cursor && field && field->mineFieldCurrentStatesMap.Contains(cursor->pointX, cursor->pointY, cursor->pointZ)) {
        game.cell = field->mineFieldCurrentStatesMap(cursor->pointX, cursor->pointY, cursor->pointZ);
    }
    const auto* mines = runtime.FindComponent<MinesPositionManager>();
    // The count is given for a dug cell alone, so the announcement does not give away what lies
    // around a cell still closed.
    if (game.cell == MineFieldCurrentState::DIGGED && mines && cursor) {
        game.minesAround = mines->GetAroundMinesSum(cursor->pointX, cursor->pointY, cursor->pointZ);
    }
    if (const auto* config = runtime.FindComponent<GameConfig>(); config && field) {
        // Mines of the level less flags set: 10 mines and 3 flags leave 7.
        game.flagsLeft = config->MinesSum(game.level) - field->GetFlagsSum();
    }
    // Found by the node's name, so renaming that node would drop the time from the announcement.
    if (const engine::Node* time = runtime.FindNode("TimeText")) {
        if (const auto* label = time->GetComponentInChildren<engine::TextLabel>()) game.time = label->text;
    }
    // FocusedNode passes over elements that cannot be reached now, so a focus left under an open
    // panel is not announced.
    if (const engine::Node* focused = FocusedNode(runtime)) game.focus = FocusName(*focused);
    return Announcement(game);
}

}  // namespace voxtrench
