/*
 * Redraws the main screen from the shared managers for scene, level, mode, field and music. Set
 * first hides what the scenes do not share, then shows the groups of the current scene and fills
 * in their texts, and last picks the music button's picture. Since each call starts from the
 * hidden state, a scene's branch only has to name what it shows.
 */
#include "ui/GameUISetter.hpp"

#include "core/CurrentBgmSettingManager.hpp"
#include "core/CurrentLevelManager.hpp"
#include "core/CurrentModeManager.hpp"
#include "core/CurrentSceneManager.hpp"
#include "core/GameConfig.hpp"
#include "core/GameConverter.hpp"
#include "core/GameDigSumManager.hpp"
#include "core/GameSprite.hpp"
#include "core/LastGameResultManager.hpp"
#include "core/ModeNames.hpp"
#include "engine/Log.hpp"
#include "field/CurrentMineFieldManager.hpp"

namespace voxtrench::GameUI {
namespace {

// Skips a null node, which LevelGroup can return.
void Show(engine::Node* node) {
    if (node) node->SetActive(true);
}

// Leaves the old text in place when either the label or the mode manager is missing.
void WriteMode(engine::TextLabel* label) {
    const auto* mode = CurrentModeManager::Instance();
    if (label && mode) label->text = std::string(ModeCaption(mode->CurrentMode));
}

// The node must exist; one without a text label is passed over.
void Write(engine::Node* node, const std::string& text) {
    if (auto* label = node->GetComponent<engine::TextLabel>()) label->text = text;
}

}  // namespace

void GameUISetter::Set() {
    engine::Log::Info("Set");
    const auto* scene = CurrentSceneManager::Instance();
    const auto* level = CurrentLevelManager::Instance();
    // Checked before HideAll, so that missing state leaves the last screen standing instead of an
    // empty one.
    if (scene == nullptr || level == nullptr) return;
    HideAll();
    switch (scene->CurrentScene) {
        case GameScene::TITLE:
            ShowTitle(level->CurrentLevel);
            break;
        case GameScene::START_GAME:
        case GameScene::PLAYING_GAME:
            ShowPlay(level->CurrentLevel);
            break;
        case GameScene::CLEAR_BEFORE_RANKING:
        case GameScene::CLEAR_SHOW_RANKING:
            ShowResult(level->CurrentLevel, ClearLine());
            // Sharing is offered after a clear only; GAME_OVER leaves the button hidden.
            Show(shareButton);
            break;
        case GameScene::GAME_OVER:
            ShowResult(level->CurrentLevel, "GAME OVER...");
            break;
    }
    // Outside the switch because the button's picture depends on the setting, not on the scene.
    SetBgmButton();
}

// A node that some scene shows must be in this list, or it stays visible after that scene is left.
// The nodes here are used unchecked, so each must be wired before Set runs.
void GameUISetter::HideAll() {
    for (engine::Node* node : {previousLevelButton, followingLevelButton, titleSceneUI_Up, titleSceneUI_Down,
                               playSceneUI_Easy, playSceneUI_Normal, playSceneUI_Hard, playSceneUI_Expert,
                               playSceneUI_Up, playSceneUI_Down, gameResultText, shareButton, digButton, flagButton}) {
        node->SetActive(false);
    }
    // These images are not hidden here; they only stop taking touches until ShowPlay turns them on
    // again.
    for (engine::Image* image : playingOnlyEnableButtons)
        image->acceptsTouches = false;
}

void GameUISetter::ShowTitle(GameLevel level) {
    Show(titleSceneUI_Up);
    Show(titleSceneUI_Down);
    // The arrow that would step past either end of the row of levels is not there.
    previousLevelButton->SetActive(level == GameLevel::NORMAL || level == GameLevel::HARD ||
                                   level == GameLevel::EXPERT);
    // With the test above, EASY gets only the following arrow, EXPERT only the previous one, and
    // NORMAL and HARD get both.
    followingLevelButton->SetActive(level == GameLevel::EASY || level == GameLevel::NORMAL || level == GameLevel::HARD);
    levelText->text = GameConverter::ConvertToString(level);
    fieldText->text = GameConverter::ConvertToFieldString(level);
    minesText->text = GameConverter::ConvertToMinesString(level);
    WriteMode(modeText);
    // The daily's button names the date whose cube it plays.
    const auto* mode = CurrentModeManager::Instance();
    // WriteMode has just replaced the whole caption, so the date is added once however often the
    // title is redrawn.
    if (modeText && mode && mode->CurrentMode == GameMode::DAILY) modeText->text += "  " + mode->dailyDate.Text();
}

void GameUISetter::ShowPlay(GameLevel level) {
    Show(playSceneUI_Up);
    Show(playSceneUI_Down);
    Show(LevelGroup(level));
    Show(digButton);
    Show(flagButton);
    WritePlayCounters(level);
    for (engine::Image* image : playingOnlyEnableButtons)
        image->acceptsTouches = true;
}

// Keeps the counters and the level's group of the finished game on screen, while the dig and flag
// buttons stay hidden and the playing-only images stay without touch, as HideAll left them.
void GameUISetter::ShowResult(GameLevel level, const std::string& resultLine) {
    Show(playSceneUI_Up);
    Show(playSceneUI_Down);
    Show(LevelGroup(level));
    Show(gameResultText);
    WritePlayCounters(level);
    Write(gameResultText, resultLine);
}

void GameUISetter::WritePlayCounters(GameLevel level) {
    const auto* board = CurrentMineFieldManager::Instance();
    const auto* config = GameConfig::Instance();
    // The number of flags placed, not of flags left; the mines below are the level's full number
    // and do not fall as flags are set.
    if (board) Write(flagsText, std::to_string(board->GetFlagsSum()));
    gameLevelText->text = GameConverter::ConvertToString(level);
    WriteMode(gameModeText);
    if (config) gameMinesText->text = std::to_string(config->MinesSum(level));
}

void GameUISetter::SetBgmButton() {
    const auto* setting = CurrentBgmSettingManager::Instance();
    const auto* sprites = GameSprite::Instance();
    if (setting == nullptr) return;
    engine::Log::Info(std::string("BGM : ") + (setting->isBgmOn ? "True" : "False"));
    // Without the sprites the button keeps its former picture, though the setting is still logged.
    if (sprites) bgmButtonImage->sprite = setting->isBgmOn ? sprites->bgmOnSprite : sprites->bgmOffSprite;
}

engine::Node* GameUISetter::LevelGroup(GameLevel level) const {
    switch (level) {
        case GameLevel::EASY:
            return playSceneUI_Easy;
        case GameLevel::NORMAL:
            return playSceneUI_Normal;
        case GameLevel::HARD:
            return playSceneUI_Hard;
        case GameLevel::EXPERT:
            return playSceneUI_Expert;
    }
    // Reached only by a value outside the four levels; Show then does nothing with the null.
    return nullptr;
}

// The order of the checks matters: a clear that cannot be ranked gets its own line even if
// isNewRecord is set.
std::string GameUISetter::ClearLine() {
    const auto* digSum = GameDigSumManager::Instance();
    const auto* lastResult = LastGameResultManager::Instance();
    // A clear takes at least one dig, so one the ranking refuses was cleared by its first dig:
    // luck, whatever the clock says.
    if (digSum && !digSum->IsRankable()) return "SUPER LUCKY!!!";
    if (lastResult && lastResult->isNewRecord) return "BREAK YOUR RECORD!!";
    return "GAME CLEAR!";
}

}  // namespace voxtrench::GameUI
