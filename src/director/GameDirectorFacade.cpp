/*
 * Drives the game from button presses: a press is checked against the current scene and the
 * running animations, changes the shared holders, and then has the facades repaint, play sounds or
 * open canvases. Level switches and scene changes behind the shutter run as routines that wait out
 * the animations, and the flags they raise hold back other presses meanwhile. Play decisions are
 * left to PlayRules and DigPress, which get a board built from the holders and give back a new
 * one. The holders must be written before the repaint, because the cell painter reads them and not
 * the board.
 */
#include "director/GameDirectorFacade.hpp"

#include <string>

#include "audio/BgmFacade.hpp"
#include "audio/SEFacade.hpp"
#include "core/AnimatingStateManager.hpp"
#include "core/AnimationConfig.hpp"
#include "core/CurrentBgmSettingManager.hpp"
#include "core/CurrentLevelManager.hpp"
#include "core/CurrentModeManager.hpp"
#include "core/CurrentSceneManager.hpp"
#include "core/EnumNames.hpp"
#include "core/GameConfig.hpp"
#include "core/GameDigSumManager.hpp"
#include "core/GameTimeManager.hpp"
#include "core/LastGameResultManager.hpp"
#include "core/ModeNames.hpp"
#include "director/DigPress.hpp"
#include "engine/Log.hpp"
#include "field/CurrentCursorManager.hpp"
#include "field/CurrentMineFieldManager.hpp"
#include "field/FairBoards.hpp"
#include "field/MinesPositionManager.hpp"
#include "field/PlayRules.hpp"
#include "platform/AddressOpener.hpp"
#include "presentation/BackgroundImagesFacade.hpp"
#include "presentation/MineFieldsFacade.hpp"
#include "presentation/ShutterImageFacade.hpp"
#include "records/GameRecordCanvas/GameRecordCanvasFacade.hpp"
#include "records/GameResultsManager.hpp"
#include "services/AdMobFacade.hpp"
#include "services/GameRankingFacade.hpp"
#include "services/SocialConnectorFacade.hpp"
#include "ui/GameResolutionFacade.hpp"
#include "ui/GameReviewCanvas/GameReviewCanvasFacade.hpp"
#include "ui/GameUIFacade.hpp"
#include "ui/InformationCanvas/InformationCanvasFacade.hpp"
#include "ui/LayerMap/LayerMapFacade.hpp"
#include "ui/ShowRuleCanvas/ShowRuleCanvasFacade.hpp"

namespace voxtrench {

namespace {

AnimatingStateManager& Flags() {
    return *AnimatingStateManager::Instance();
}
AnimationConfig& Durations() {
    return *AnimationConfig::Instance();
}
// Gives a reference, so assigning to Scene() changes the scene for every part that reads the
// holder.
GameScene& Scene() {
    return CurrentSceneManager::Instance()->CurrentScene;
}

// The play rules work on a copy of the board; what they change goes back to the holders, which
// the cell painter and the flag counter read.
Board CurrentBoard() {
    const CurrentMineFieldManager& field = *CurrentMineFieldManager::Instance();
    return {MinesPositionManager::Instance()->answerMinesMap, field.mineFieldCurrentStatesMap,
            field.mineFieldCurrentRotateAngle,
            GameConfig::Instance()->MinesSum(CurrentLevelManager::Instance()->CurrentLevel)};
}
// Only the cell states go back. The mines and the field's turn are changed elsewhere, by SetMines
// and Rotate.
void KeepStates(const Board& board) {
    CurrentMineFieldManager::Instance()->mineFieldCurrentStatesMap = board.states;
}
void StepCursor(CursorMoveDirection step) {
    CurrentCursorManager& cursor = *CurrentCursorManager::Instance();
    cursor.MoveTo(PlayRules::Stepped(CurrentBoard(), cursor.Position(), step));
}

bool InScene(std::initializer_list<GameScene> scenes) {
    const GameScene current = Scene();
    for (const GameScene scene : scenes) {
        if (scene == current) return true;
    }
    return false;
}

}  // namespace

// The facades are used here without a check, so the builders must have filled them in before this
// runs. The resolution is set before the field and the background are laid out for the first time.
void GameDirectorFacade::Awake() {
    facades.gameResolutionFacade->InitializeResolution();
    InitializeMinesField();
    InitializeBackgroundImage();
}

// The field and the background are set up a second time here, and only then does the automatic
// turning start and the field get its materials.
void GameDirectorFacade::Start() {
    InitializeBackgroundImage();
    InitializeShutterImage();
    InitializeMinesField();
    SetGameUI();
    RotateMineFieldsAutomatically();
    facades.mineFieldsFacade->SetMineFieldMaterial();
}

void GameDirectorFacade::InitializeBackgroundImage() {
    facades.backgroundImagesFacade->InitializeBackgroundImages();
}
void GameDirectorFacade::InitializeMinesField() {
    facades.mineFieldsFacade->InitializeMinesField();
}
void GameDirectorFacade::InitializeShutterImage() {
    facades.shutterImageFacade->InitializeShutterImage();
}
void GameDirectorFacade::SetGameUI() {
    facades.gameUIFacade->SetGameUI();
}
void GameDirectorFacade::RotateMineFieldsAutomatically() {
    facades.mineFieldsFacade->RotateMineFieldsAutomatically();
}

void GameDirectorFacade::OnClick(GameUIButton gameUIButton) {
    StartRoutine(_OnClick(gameUIButton));
}

// This is a routine because entering a stage, switching level and going back to the title span
// several frames. Other buttons finish at once in PressOverlayOrPlay. The guards come before the
// log lines, so a press that is turned away leaves no trace in the log.
engine::Routine GameDirectorFacade::_OnClick(GameUIButton gameUIButton) {
    AnimatingStateManager& flags = Flags();
    switch (gameUIButton) {
        case GameUIButton::PREVIOUS_LEVEL:
        case GameUIButton::FOLLOWING_LEVEL:
            if (Scene() != GameScene::TITLE || flags.ChangeLevelAnimating || flags.EnterStageAnimating) co_return;
            if (gameUIButton == GameUIButton::PREVIOUS_LEVEL) {
                engine::Log::Info("PREVIOUS");
                co_await SwitchLevel(LevelSelectDirection::PREVIOUS);
            } else {
                engine::Log::Info("FOLLOWING");
                co_await SwitchLevel(LevelSelectDirection::FOLLOWING);
            }
            break;
        case GameUIButton::BACKGROUND:
            // What the background does depends on the scene: it enters the stage from the title
            // and leaves a result screen. During play and in CLEAR_BEFORE_RANKING it does nothing,
            // so a tap right after the last dig cannot skip the wait for the ranking.
            if (flags.ChangeLevelAnimating || flags.EnterStageAnimating) co_return;
            if (Scene() == GameScene::TITLE) {
                engine::Log::Info("BACKGROUND");
                co_await EnterStage();
            } else if (InScene({GameScene::CLEAR_SHOW_RANKING, GameScene::GAME_OVER})) {
                engine::Log::Info("BACK TO TITLE");
                co_await ReturnFromResult();
            }
            break;
        case GameUIButton::BACK_TO_TITLE:
            if (!IsPlayable()) co_return;
            engine::Log::Info("BACK TO TITLE");
            co_await QuitToTitle();
            break;
        default:
            PressOverlayOrPlay(gameUIButton);
            break;
    }
}

// Held to the title, so this button cannot change the mode between the start of a game and its
// first dig, when PressDig reads the mode to decide where the daily opens.
void GameDirectorFacade::ChooseFollowingMode() {
    if (Scene() != GameScene::TITLE || Flags().EnterStageAnimating) return;
    engine::Log::Info("MODE");
    auto* mode = CurrentModeManager::Instance();
    mode->Choose(FollowingMode(mode->CurrentMode));
    facades.gameUIFacade->SetGameUI();
    facades.seFacade->PlaySE(SE::STAGE_SELECT);
}

// The overlay buttons work in any scene and are held back only by the animations they name, while
// whatever falls to the default must also pass IsPlayable.
void GameDirectorFacade::PressOverlayOrPlay(GameUIButton gameUIButton) {
    AnimatingStateManager& flags = Flags();
    switch (gameUIButton) {
        case GameUIButton::SHARE_SCORE:
            engine::Log::Info("SHARE");
            if (flags.EnterStageAnimating || flags.EnterInformationCanvasAnimating) return;
            facades.socialConnectorFacade->ShareScore();
            break;
        case GameUIButton::INFORMATION:
            engine::Log::Info("INFO");
            if (flags.EnterStageAnimating || flags.EnterInformationCanvasAnimating) return;
            facades.seFacade->PlaySE(SE::SETTING_IN);
            facades.informationCanvasFacade->ShowInformation();
            break;
        case GameUIButton::BGM:
            engine::Log::Info("BGM");
            // The setting flips first, because SetIsOn and SetGameUI are not told the new state
            // and have to find it already in place.
            CurrentBgmSettingManager::Instance()->SwitchBgmIsOn();
            facades.bgmFacade->SetIsOn();
            facades.gameUIFacade->SetGameUI();
            break;
        case GameUIButton::SHARE_APP:
            facades.socialConnectorFacade->ShareApp();
            break;
        case GameUIButton::GAME_RECORD:
            engine::Log::Info("RECORD");
            if (flags.EnterStageAnimating || flags.EnterGameRecordCanvasAnimating) return;
            facades.seFacade->PlaySE(SE::SETTING_IN);
            facades.gameRecordCanvasFacade->ShowGameRecord();
            break;
        case GameUIButton::REVIEW:
            engine::Log::Info("REVIEW");
            if (flags.EnterStageAnimating || flags.EnterGameReviewCanvasAnimating) return;
            facades.seFacade->PlaySE(SE::SETTING_IN);
            facades.gameReviewCanvasFacade->ShowGameReviewCanvas();
            break;
        case GameUIButton::SHOW_RULE:
            engine::Log::Info("SHOW RULE");
            if (flags.EnterStageAnimating || flags.EnterInformationCanvasAnimating) return;
            facades.seFacade->PlaySE(SE::SETTING_IN);
            facades.showRuleCanvasFacade->ShowRule();
            break;
        default:
            if (IsPlayable()) PressPlay(gameUIButton);
            break;
    }
}

// EnterStage sets START_GAME while the shutter is still closed, so the scene alone is not enough:
// EnterStageAnimating keeps presses away until the shutter has opened. A quarter turn blocks play
// in the same way until its callback clears FieldRotateAnimating.
bool GameDirectorFacade::IsPlayable() {
    const AnimatingStateManager& flags = Flags();
    return InScene({GameScene::START_GAME, GameScene::PLAYING_GAME}) && !flags.EnterStageAnimating &&
           !flags.FieldRotateAnimating;
}

// At either end the level stays as it is, but the animation, the sound and the waits still run:
// PREVIOUS on EASY changes nothing, while on NORMAL, which is 1, it gives 0, EASY. The field moves
// first and the background follows one duration later, so the level buttons stay blocked for two
// durations in all.
engine::Routine GameDirectorFacade::SwitchLevel(LevelSelectDirection direction) {
    GameLevel& level = CurrentLevelManager::Instance()->CurrentLevel;
    const bool previous = direction == LevelSelectDirection::PREVIOUS;
    if (previous && level != GameLevel::EASY) level = static_cast<GameLevel>(static_cast<int>(level) - 1);
    if (!previous && level != GameLevel::EXPERT) level = static_cast<GameLevel>(static_cast<int>(level) + 1);
    // Raised before the first wait, so that a second press cannot step the level again while the
    // field is moving.
    Flags().ChangeLevelAnimating = true;
    previous ? facades.mineFieldsFacade->MovePrevious() : facades.mineFieldsFacade->MoveFollowing();
    facades.gameUIFacade->SetGameUI();
    facades.seFacade->PlaySE(SE::STAGE_SELECT);
    facades.bgmFacade->ChangeBgmPitch();
    co_await engine::WaitForSeconds{Durations().SwitchLevelAnimationDuration};
    previous ? facades.backgroundImagesFacade->MovePrevious() : facades.backgroundImagesFacade->MoveFollowing();
    co_await engine::WaitForSeconds{Durations().SwitchLevelAnimationDuration};
    Flags().ChangeLevelAnimating = false;
}

// The shutter hides the change from title to game: everything after the first wait happens behind
// it. The interstitial is requested here, a whole game ahead of ReturnFromResult, which is where
// it may be shown.
engine::Routine GameDirectorFacade::EnterStage() {
    Flags().EnterStageAnimating = true;
    facades.shutterImageFacade->CloseShutter();
    facades.seFacade->PlaySE(SE::ENTER_STAGE);
    facades.adMobFacade->RequestInterstitialAd();
    GameDigSumManager::Instance()->DigSum = 0;
    co_await engine::WaitForSeconds{Durations().ShutterMoveDuration};
    Scene() = GameScene::START_GAME;
    facades.mineFieldsFacade->StopAndReset();
    CurrentMineFieldManager::Instance()->Reset();
    CurrentCursorManager::Instance()->ResetPosition();
    facades.gameUIFacade->SetGameUI();
    facades.mineFieldsFacade->SetMineFieldMaterial();
    // StartTimer subtracts the time already passed from the clock, so a time left over from the
    // last game would be carried into the next one if it were not set to zero here.
    GameTimeManager::Instance()->ResetTime();
    co_await OpenShutterAfterWait();
}

// Both results have started the automatic turning, so StopAndReset comes before
// ShowTitleBehindShutter starts it again. The interstitial waits until the shutter is open and the
// flag is down; QuitToTitle shows none.
engine::Routine GameDirectorFacade::ReturnFromResult() {
    Flags().EnterStageAnimating = true;
    facades.shutterImageFacade->CloseShutter();
    facades.seFacade->PlaySE(SE::ENTER_STAGE);
    co_await engine::WaitForSeconds{Durations().ShutterMoveDuration};
    facades.mineFieldsFacade->StopAndReset();
    ShowTitleBehindShutter();
    co_await OpenShutterAfterWait();
    if (facades.adMobFacade->JudgeShowInterstitialAd()) facades.adMobFacade->ShowInterstitialAd();
}

engine::Routine GameDirectorFacade::QuitToTitle() {
    // A game counts as abandoned only once its mines exist.
    if (Scene() == GameScene::PLAYING_GAME) GameResultsManager::Instance()->Quit();
    // From here IsPlayable is false, so a second press during the closing shutter cannot count the
    // same game as abandoned twice.
    Flags().EnterStageAnimating = true;
    facades.shutterImageFacade->CloseShutter();
    facades.seFacade->PlaySE(SE::ENTER_STAGE);
    co_await engine::WaitForSeconds{Durations().ShutterMoveDuration};
    ShowTitleBehindShutter();
    co_await OpenShutterAfterWait();
}

// Must be called with the shutter closed, since the field and the buttons change at once. The
// scene is set first so that the calls below already find the title.
void GameDirectorFacade::ShowTitleBehindShutter() {
    Scene() = GameScene::TITLE;
    facades.mineFieldsFacade->RotateMineFieldsAutomatically();
    facades.gameUIFacade->SetGameUI();
    facades.mineFieldsFacade->SetMineFieldMaterial();
}

// The common end of each shutter sequence. The flag comes down only after the opening move has
// finished, so presses stay blocked while the shutter is still on its way.
engine::Routine GameDirectorFacade::OpenShutterAfterWait() {
    co_await engine::WaitForSeconds{Durations().ShutterWaitDuration};
    facades.shutterImageFacade->OpenShutter();
    co_await engine::WaitForSeconds{Durations().ShutterMoveDuration};
    Flags().EnterStageAnimating = false;
}

void GameDirectorFacade::OnClick(GameRecordCanvasButton gameRecordCanvasButton) {
    const bool fading = Flags().EnterGameRecordCanvasAnimating;
    switch (gameRecordCanvasButton) {
        case GameRecordCanvasButton::BACKGROUND:
            if (fading) return;
            facades.seFacade->PlaySE(SE::SETTING_OUT);
            facades.gameRecordCanvasFacade->CloseGameRecordCanvas();
            break;
        case GameRecordCanvasButton::DELETE_RECORD:
            if (fading) return;
            facades.seFacade->PlaySE(SE::STAGE_SELECT);
            facades.gameRecordCanvasFacade->DisplayConfirmMessage();
            break;
        // DeleteRecords erases the records, while DeleteConfirmMessage, which a cancel calls too,
        // only takes away the question. The text is refreshed last, so that it is drawn from
        // records already deleted.
        case GameRecordCanvasButton::DELETE_OK:
            facades.seFacade->PlaySE(SE::GAME_OVER);
            GameResultsManager::Instance()->DeleteRecords();
            facades.gameRecordCanvasFacade->DeleteConfirmMessage();
            facades.gameRecordCanvasFacade->RefleshText();
            break;
        case GameRecordCanvasButton::DELETE_CANCEL:
            facades.seFacade->PlaySE(SE::SETTING_OUT);
            facades.gameRecordCanvasFacade->DeleteConfirmMessage();
            break;
    }
}

void GameDirectorFacade::OnClick(GameReviewCanvasButton gameReviewCanvasButton) {
    const bool fading = Flags().EnterGameReviewCanvasAnimating;
    switch (gameReviewCanvasButton) {
        case GameReviewCanvasButton::BACKGROUND:
            if (fading) return;
            // Despite its name, this is a method of the review canvas's own facade and has nothing
            // to do with the record canvas.
            facades.gameReviewCanvasFacade->CloseGameRecordCanvas();
            facades.seFacade->PlaySE(SE::SETTING_OUT);
            break;
        case GameReviewCanvasButton::RATE_APP:
            engine::Log::Info("RATE APP");
            if (fading) return;
            // The name is tested here because StorePageAddress would turn an empty one into an
            // address that is not empty, which OpenPage would then open instead of logging a
            // warning.
            OpenPage(GameConfig::Instance()->PackageName.empty()
                         ? ""
                         : StorePageAddress(GameConfig::Instance()->PackageName));
            break;
        case GameReviewCanvasButton::REPORT_BUG:
            OpenPage(GameConfig::Instance()->BugReportUrl);
            break;
    }
}

void GameDirectorFacade::OnClick(InformationCanvasButton informationCanvasButton) {
    const bool fading = Flags().EnterInformationCanvasAnimating;
    switch (informationCanvasButton) {
        case InformationCanvasButton::BACKGROUND:
            // A press during the fade loses only its sound; the canvas is still told to close,
            // unlike the record and review canvases, which ignore such a press.
            if (!fading) facades.seFacade->PlaySE(SE::SETTING_OUT);
            facades.informationCanvasFacade->CloseInformationCanvas();
            break;
        case InformationCanvasButton::PRIVACY_POLICY:
            if (fading) return;
            OpenPage(GameConfig::Instance()->PrivacyPolicyUrl);
            break;
    }
}

void GameDirectorFacade::OnClick(ShowRuleCanvasButton showRuleCanvasButton) {
    if (showRuleCanvasButton != ShowRuleCanvasButton::BACKGROUND) return;
    if (!Flags().EnterInformationCanvasAnimating) facades.seFacade->PlaySE(SE::SETTING_OUT);
    facades.showRuleCanvasFacade->CloseShowRuleCanvas();
}

// Play actions.

void GameDirectorFacade::PressPlay(GameUIButton gameUIButton) {
    switch (gameUIButton) {
        case GameUIButton::UP_X:
        case GameUIButton::DOWN_X:
        case GameUIButton::UP_Y:
        case GameUIButton::DOWN_Y:
        case GameUIButton::UP_Z:
        case GameUIButton::DOWN_Z:
            PressCursor(gameUIButton);
            break;
        case GameUIButton::DIG: {
            // A spread digs through flags, and the flag counter must not keep the old number.
            const std::int32_t flags = CurrentMineFieldManager::Instance()->GetFlagsSum();
            PressDig();
            // After a loss the scene is GAME_OVER and Lose has already refreshed the UI, so the
            // refresh here is only for a game that goes on.
            if (Scene() == GameScene::PLAYING_GAME && CurrentMineFieldManager::Instance()->GetFlagsSum() != flags)
                facades.gameUIFacade->SetGameUI();
            break;
        }
        case GameUIButton::FLAG:
            PressFlag();
            break;
        case GameUIButton::ROTATE:
        case GameUIButton::ROTATE_REVERSE:
            PressRotate(gameUIButton);
            break;
        default:
            break;
    }
}

void GameDirectorFacade::PressCursor(GameUIButton gameUIButton) {
    engine::Log::Info(EnumName(gameUIButton));
    // The six cursor buttons are listed in the same order in both enumerations.
    const int offset = static_cast<int>(gameUIButton) - static_cast<int>(GameUIButton::UP_X);
    // For DOWN_Y, 7 less the 4 of UP_X gives 3, which is DOWN_Y among the cursor moves.
    MoveCursor(static_cast<CursorMoveDirection>(offset));
    facades.mineFieldsFacade->SetMineFieldMaterial();
}

// The button names a direction as the player sees it, and CellStep turns it into a step in the
// field's own axes for the current turn. When it gives no step the cursor stays where it is,
// though the sound has already played.
void GameDirectorFacade::MoveCursor(CursorMoveDirection direction) {
    facades.seFacade->PlaySE(SE::MOVE_CURSOR);
    const auto turn = CurrentMineFieldManager::Instance()->mineFieldCurrentRotateAngle;
    if (const auto step = PlayRules::CellStep(direction, turn)) StepCursor(*step);
}

void GameDirectorFacade::SwitchLayerMap() {
    // Only a look at the board: neither a turn nor the shutter keeps it waiting.
    if (!InScene({GameScene::START_GAME, GameScene::PLAYING_GAME})) return;
    engine::Log::Info("LAYER MAP");
    facades.layerMapFacade->Switch();
}

// The cell is given in the field's own coordinates, so no turn is applied. One outside the cube is
// dropped before the log, the sound and the move, which keeps the cursor on a real cell.
void GameDirectorFacade::MoveCursorTo(const Cell& cell) {
    if (!IsPlayable()) return;
    const auto& states = CurrentMineFieldManager::Instance()->mineFieldCurrentStatesMap;
    if (!states.Contains(cell.x, cell.y, cell.z)) return;
    engine::Log::Info("MOVE CURSOR TO " + std::to_string(cell.x) + "_" + std::to_string(cell.y) + "_" +
                      std::to_string(cell.z));
    facades.seFacade->PlaySE(SE::MOVE_CURSOR);
    CurrentCursorManager::Instance()->MoveTo(cell);
    facades.mineFieldsFacade->SetMineFieldMaterial();
}

// This and the five methods below step without CellStep, a sound or a repaint, so a caller that
// wants the move to be seen must repaint the field itself.
void GameDirectorFacade::UpX() {
    StepCursor(CursorMoveDirection::UP_X);
}
void GameDirectorFacade::DownX() {
    StepCursor(CursorMoveDirection::DOWN_X);
}
void GameDirectorFacade::UpY() {
    StepCursor(CursorMoveDirection::UP_Y);
}
void GameDirectorFacade::DownY() {
    StepCursor(CursorMoveDirection::DOWN_Y);
}
void GameDirectorFacade::UpZ() {
    StepCursor(CursorMoveDirection::UP_Z);
}
void GameDirectorFacade::DownZ() {
    StepCursor(CursorMoveDirection::DOWN_Z);
}

// The order here carries the rules: the daily's cursor, the mines, the press worked out as values,
// then the scene, the timer, the dig count and the states, and last the effects. Each step relies
// on those before it.
void GameDirectorFacade::PressDig() {
    engine::Log::Info("DIG");
    const DigPress::Counters counters{Scene(), GameDigSumManager::Instance()->DigSum};
    if (DigPress::PlacesMines(counters.scene)) {
        // The daily opens at its own first cell, so that every player begins from the same opening.
        if (CurrentModeManager::Instance()->CurrentMode == GameMode::DAILY) {
            const std::int32_t edge =
                GameConfig::Instance()->FieldEdgeSum(CurrentLevelManager::Instance()->CurrentLevel);
            CurrentCursorManager::Instance()->MoveTo(FairBoards::DailyStart(edge));
        }
        // SetMines is not told where the dig is, so the cursor must already stand on the daily's
        // first cell for the opening to be kept free around it.
        MinesPositionManager::Instance()->SetMines();
    }
    // The board is built only now, because one built before SetMines would not hold this game's
    // mines.
    const DigPress::Result press =
        DigPress::Press(counters, CurrentBoard(), CurrentCursorManager::Instance()->Position());
    // Written before KeepDug, which may set GAME_OVER; written later, it would put a lost game
    // back into PLAYING_GAME. It also comes before the return for a flag, since a first press on a
    // flagged cell has placed the mines and begun play all the same.
    Scene() = press.counters.scene;
    if (press.startsTimer) GameTimeManager::Instance()->StartTimer();
    if (press.end == DigPress::End::Nothing) return;
    if (press.digsAround) engine::Log::Info("DIG AROUND");
    // FinishDig may start the clear sequence, which asks IsRankable, so the new count must be in
    // place by then: a field cleared by its first dig has a count of 1 and is not ranked.
    GameDigSumManager::Instance()->DigSum = press.counters.digSum;
    KeepDug(press.outcome);
    FinishDig(press.end);
}

// A clear returns early because its routine does its own repaint and plays its own sound. A loss
// has already gone through Lose, so here it gets only the last repaint.
void GameDirectorFacade::FinishDig(DigPress::End end) {
    if (end == DigPress::End::Cleared) {
        StartRoutine(_ExeGameClear());
        return;
    }
    if (end == DigPress::End::Dug) facades.seFacade->PlaySE(SE::DIG);
    facades.mineFieldsFacade->SetMineFieldMaterial();
}

// Digs one cell directly: it places no mines, counts no dig, plays no dig sound and does not look
// for a clear. A mine still ends the game, through KeepDug.
void GameDirectorFacade::Dig(int x, int y, int z) {
    KeepDug(PlayRules::Dig(CurrentBoard(), {x, y, z}));
}

bool GameDirectorFacade::IsDiggable(MineFieldCurrentState minesFieldState, bool isFlagDiggable) {
    return PlayRules::IsDiggable(minesFieldState, isFlagDiggable);
}

// The states and the dug mine are stored before Lose, which repaints the field as lost and needs
// both in place.
void GameDirectorFacade::KeepDug(const Outcome& outcome) {
    KeepStates(outcome.board);
    if (!outcome.hitMine) return;
    CurrentMineFieldManager::Instance()->dugMine = outcome.mineCell;
    Lose();
}

// The scene and the results are settled before the UI and the field are refreshed, so that both
// are drawn for a game that is over.
void GameDirectorFacade::Lose() {
    engine::Log::Info("GAME OVER");
    Scene() = GameScene::GAME_OVER;
    LastGameResultManager::Instance()->lastGameResult = GameResult::LOSE;
    GameResultsManager::Instance()->Lose();
    facades.gameUIFacade->SetGameUI();
    facades.mineFieldsFacade->SetMineFieldMaterial();
    facades.mineFieldsFacade->RotateMineFieldsAutomatically();
    facades.seFacade->PlaySE(SE::GAME_OVER);
}

// Flags may be set before the first dig; that neither places the mines nor starts the timer.
void GameDirectorFacade::PressFlag() {
    const Board board = CurrentBoard();
    const Cell cursor = CurrentCursorManager::Instance()->Position();
    if (board.State(cursor) == MineFieldCurrentState::DIGGED) {
        // The two numbers are separate counts, not a part and its total: 2/3 means two flagged
        // neighbours and three more still undug and unflagged.
        engine::Log::Info(std::to_string(board.CountAround(cursor, MineFieldCurrentState::FLAG)) + "/" +
                          std::to_string(board.CountAround(cursor, MineFieldCurrentState::UNDIGGED)));
    }
    const Outcome outcome = PlayRules::Flag(board, cursor);
    // Only planting a flag makes the sound; the states are kept and the screen refreshed whatever
    // the press did.
    if (outcome.Planted()) facades.seFacade->PlaySE(SE::SET_FLAG);
    KeepStates(outcome.board);
    facades.mineFieldsFacade->SetMineFieldMaterial();
    facades.gameUIFacade->SetGameUI();
}

// The holder's angle turns at once, while the picture takes the length of the animation to catch
// up. FieldRotateAnimating blocks play in between, so that no cursor press is read against an
// angle the player does not see yet. Only the callback lowers the flag, so play stays blocked
// until it is called.
void GameDirectorFacade::PressRotate(GameUIButton gameUIButton) {
    const bool clockwise = gameUIButton == GameUIButton::ROTATE;
    const Rotate90Direction direction = clockwise ? Rotate90Direction::CLOCKWISE : Rotate90Direction::ANTI_CLOCKWISE;
    engine::Log::Info(clockwise ? "ROTATE" : "ROTATE_REVERSE");
    Flags().FieldRotateAnimating = true;
    facades.seFacade->PlaySE(clockwise ? SE::ROTATE_FIELD : SE::ROTATE_FIELD_REVERSE);
    CurrentMineFieldManager::Instance()->Rotate(direction);
    facades.mineFieldsFacade->RotateMineFields90(direction, [] { Flags().FieldRotateAnimating = false; });
}

engine::Routine GameDirectorFacade::_ExeGameClear() {
    engine::Log::Info("CLEAR");
    GameResultsManager& results = *GameResultsManager::Instance();
    bool& isNewRecord = LastGameResultManager::Instance()->isNewRecord;
    // The holder outlives a game, so a record set earlier would still be announced for this win if
    // it were not cleared first.
    isNewRecord = false;
    const bool rankable = GameDigSumManager::Instance()->IsRankable();
    // The time is compared before the win is handed to the results. The timer is stopped only
    // further down, but nothing waits in between and passedTime moves only in the timer's Update,
    // so both see the same time.
    if (rankable && results.IsNewBestTime(GameTimeManager::Instance()->GetTimeScore())) isNewRecord = true;
    LastGameResultManager::Instance()->lastGameResult = GameResult::WIN;
    results.Win();
    Scene() = GameScene::CLEAR_BEFORE_RANKING;
    GameTimeManager::Instance()->StopTimer();
    facades.gameUIFacade->SetGameUI();
    facades.mineFieldsFacade->SetMineFieldMaterial();
    facades.mineFieldsFacade->RotateMineFieldsAutomatically();
    facades.seFacade->PlaySE(SE::GAME_CLEAR);
    // During this wait the scene is CLEAR_BEFORE_RANKING, in which neither play nor the way back
    // to the title is open. A win that is not ranked waits just as long and only skips the
    // ranking.
    co_await engine::WaitForSeconds{Durations().RankingWaitDuration};
    if (rankable) facades.gameRankingFacade->ActivateRanking();
    // This is what lets a press on the background return to the title.
    Scene() = GameScene::CLEAR_SHOW_RANKING;
}

// A page whose address is not configured is switched off rather than opened empty.
void GameDirectorFacade::OpenPage(const std::string& address) {
    if (address.empty()) {
        engine::Log::Warning("no address is configured for this page");
        return;
    }
    facades.addressOpener->Open(address);
}

std::string GameDirectorFacade::StorePageAddress(const std::string& packageName) {
    return "market://details?id=" + packageName;
}

}  // namespace voxtrench
