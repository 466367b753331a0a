/*
 * Turns the state of the running game into the words a screen reader speaks. AnnouncedScreen
 * gathers one snapshot from the holders, the top panel and the focused element, and Announcement
 * turns that snapshot into text. The helpers above it find a spoken name for the focused element,
 * in English or Japanese. ScreenAnnouncement gives the text for the moment it is called and keeps
 * nothing, while LiveRegion remembers what it told last and speaks only on a change.
 */
#include "app/session/ScreenAnnouncement.hpp"

#include <algorithm>
#include <cctype>
#include <string_view>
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

struct SpokenButton {
    std::string_view name;
    const char* english;
    const char* japanese;
};

// What a player calls the buttons that show an icon and no words. The panels' way out is their
// BACKGROUND, which on the main screen starts and leaves a game.
constexpr SpokenButton kPanelBackground{"BACKGROUND", "close", "閉じる"};
// Searched from the top by exact name. A button without a row is still spoken, but from its own
// identifier whatever the language, so a new icon button needs a row here to be heard in Japanese.
constexpr SpokenButton kSpokenButtons[] = {
    {"PREVIOUS_LEVEL", "previous level", "前のレベル"},
    {"FOLLOWING_LEVEL", "next level", "次のレベル"},
    {"BACKGROUND", "go on", "進む"},
    {"BACK_TO_TITLE", "back to the title", "タイトルへ戻る"},
    {"UP_X", "x up", "X を上へ"},
    {"DOWN_X", "x down", "X を下へ"},
    {"UP_Y", "y up", "Y を上へ"},
    {"DOWN_Y", "y down", "Y を下へ"},
    {"UP_Z", "z up", "Z を上へ"},
    {"DOWN_Z", "z down", "Z を下へ"},
    {"DIG", "dig", "掘る"},
    {"FLAG", "flag", "旗"},
    {"ROTATE", "turn the cube", "立方体を回す"},
    {"ROTATE_REVERSE", "turn the cube back", "立方体を逆に回す"},
    {"SHARE_SCORE", "share the score", "スコアを共有"},
    {"INFORMATION", "information", "情報"},
    {"BGM", "music on or off", "音楽のオンとオフ"},
    {"SHARE_APP", "share the game", "ゲームを共有"},
    {"GAME_RECORD", "records", "記録"},
    {"REVIEW", "review", "レビュー"},
    {"SHOW_RULE", "rules", "ルール"},
    {"PRIVACY_POLICY", "privacy policy", "プライバシーポリシー"},
    {"DELETE_RECORD", "delete the records", "記録を削除"},
    {"DELETE_OK", "yes, delete", "削除する"},
    {"DELETE_CANCEL", "cancel", "キャンセル"},
    {"RATE_APP", "rate the game", "ゲームを評価"},
    {"REPORT_BUG", "report a bug", "不具合を報告"},
    {"CLOSE", "close", "閉じる"},
};

// A button's name as a player says it; "SOME_NAME" as "some name" for one not in the table.
std::string Spoken(const std::string& name, bool ofPanel, bool japanese) {
    const auto words = [japanese](const SpokenButton& button) {
        return std::string(japanese ? button.japanese : button.english);
    };
    // This has to come before the table, which also holds a BACKGROUND: on a panel the name must
    // say "close", while the table would answer "go on".
    if (ofPanel && name == kPanelBackground.name) return words(kPanelBackground);
    for (const SpokenButton& button : kSpokenButtons) {
        if (button.name == name) return words(button);
    }
    std::string spoken = name;
    // The character is taken as unsigned because std::tolower is undefined for negative values,
    // which a plain char may hold.
    std::transform(spoken.begin(), spoken.end(), spoken.begin(),
                   [](unsigned char c) { return c == '_' ? ' ' : static_cast<char>(std::tolower(c)); });
    return spoken;
}

// The name a player gives the button on the node; empty for none of the game's buttons.
std::string ButtonName(const engine::Runtime& runtime, const engine::Node& node, bool japanese) {
    // The game's own buttons carry an event that names them, so they are settled first and with
    // ofPanel false. Only a node without that event is offered to the panels, and the first panel
    // that knows a name for it wins.
    if (const auto* event = node.GetComponent<GameUI::GameUIEvent>())
        return Spoken(std::string(EnumName(event->gameUIButton)), false, japanese);
    for (const Panel* panel : PanelStack()) {
        if (std::string name = panel->ButtonName(runtime, node); !name.empty()) return Spoken(name, true, japanese);
    }
    return {};
}

// What the focused element says of itself: its text, else the name of what it does.
std::string FocusName(const engine::Runtime& runtime, const engine::Node& node, bool japanese) {
    // A text field is named by its placeholder and not by what has been typed into it. A
    // placeholder "nickname" gives "nickname field"; with none, or an empty one, the result is
    // "name field".
    if (const auto* field = node.GetComponent<engine::TextInputField>()) {
        const std::string placeholder = field->placeholder ? field->placeholder->text : std::string();
        return (placeholder.empty() ? std::string("name") : placeholder) + " field";
    }
    // Words visible on the element win over any name from the table. A label that is there but
    // empty counts as no label, so an icon button falls through to ButtonName and, if that knows
    // nothing either, to the node's own name.
    if (const auto* label = node.GetComponentInChildren<engine::TextLabel>(); label && !label->text.empty()) {
        return label->text;
    }
    if (std::string name = ButtonName(runtime, node, japanese); !name.empty()) return name;
    return node.name;
}

}  // namespace

// Each holder is looked up and may be absent; its part of the snapshot then keeps the default that
// AnnouncedGame gives it.
AnnouncedGame AnnouncedScreen(const engine::Runtime& runtime, bool japanese) {
    AnnouncedGame game;
    game.japanese = japanese;
    if (const Panel* panel = TopPanel(runtime)) game.panel = panel->Words();
    if (const auto* scene = runtime.FindComponent<CurrentSceneManager>()) game.scene = scene->CurrentScene;
    if (const auto* level = runtime.FindComponent<CurrentLevelManager>()) game.level = level->CurrentLevel;
    const auto* cursor = runtime.FindComponent<CurrentCursorManager>();
    const auto* field = runtime.FindComponent<CurrentMineFieldManager>();
    if (cursor) game.cursor = cursor->Position();
    // The cursor is checked against the map before the map is read, so a position outside the
    // current field leaves the cell unset.
    if (cursor && field && field->mineFieldCurrentStatesMap.Contains(cursor->pointX, cursor->pointY, cursor->pointZ)) {
        game.cell = field->mineFieldCurrentStatesMap(cursor->pointX, cursor->pointY, cursor->pointZ);
    }
    const auto* mines = runtime.FindComponent<MinesPositionManager>();
    // The count of mines is given for a dug cell only; for any other state it would give away what
    // the player has yet to find out.
    if (game.cell == MineFieldCurrentState::DIGGED && mines && cursor) {
        game.minesAround = mines->GetAroundMinesSum(cursor->pointX, cursor->pointY, cursor->pointZ);
    }
    if (const auto* config = runtime.FindComponent<GameConfig>(); config && field) {
        // Uses game.level, so the level must have been read before this. With 10 mines and 3 flags
        // set, 7 are left.
        game.flagsLeft = config->MinesSum(game.level) - field->GetFlagsSum();
    }
    if (const engine::Node* time = runtime.FindNode("TimeText")) {
        if (const auto* label = time->GetComponentInChildren<engine::TextLabel>()) game.time = label->text;
    }
    if (const engine::Node* focused = FocusedNode(runtime)) game.focus = FocusName(runtime, *focused, japanese);
    return game;
}

std::string ScreenAnnouncement(const engine::Runtime& runtime, bool japanese) {
    return Announcement(AnnouncedScreen(runtime, japanese));
}

std::string LiveRegion::Changed(const engine::Runtime& runtime, bool japanese) {
    AnnouncedGame game = AnnouncedScreen(runtime, japanese);
    const bool ended = game.scene == GameScene::CLEAR_BEFORE_RANKING || game.scene == GameScene::CLEAR_SHOW_RANKING ||
                       game.scene == GameScene::GAME_OVER;
    // The time is taken only on the step from a running game into an ended one. Going on from
    // CLEAR_BEFORE_RANKING to CLEAR_SHOW_RANKING is no such step, so the time stays as it was
    // first taken.
    if (ended && !ended_) endTime_ = game.time;
    ended_ = ended;
    // The snapshot's running time is replaced on every call, ended or not. Otherwise a ticking
    // clock could make the text differ from told_ each second.
    game.time = endTime_;
    std::string text = Announcement(game);
    // Compares the finished text, not the snapshot, so a change in state that leaves the words
    // alike stays silent. When the words become empty, told_ is emptied too, and the earlier words
    // would be told again on their return.
    if (text == told_) return {};
    told_ = text;
    return text;
}

}  // namespace voxtrench
