#pragma once

#include <string>

#include "core/GameEnum.hpp"
#include "director/DigPress.hpp"
#include "director/DirectorFacades.hpp"
#include "engine/Component.hpp"
#include "engine/Routine.hpp"

namespace voxtrench {

struct Cell;
struct Outcome;

// The one controller: every button ends here, and it runs the rules of play and the timed
// sequences between the title and a game. Presses it refuses do nothing.
class GameDirectorFacade final : public engine::Component {
public:
    // What it drives, handed over by the scene builder in one piece.
    DirectorFacades facades;

    void Awake() override;
    void Start() override;

    void OnClick(GameUIButton gameUIButton);
    void OnClick(GameRecordCanvasButton gameRecordCanvasButton);
    void OnClick(GameReviewCanvasButton gameReviewCanvasButton);
    void OnClick(InformationCanvasButton informationCanvasButton);
    void OnClick(ShowRuleCanvasButton showRuleCanvasButton);
    // The title's mode button, which carries no GameUIButton: the next mode, played from the next game.
    void ChooseFollowingMode();
    // The layer map's switch: it shows or hides the map during play only.
    void SwitchLayerMap();

    void InitializeBackgroundImage();
    void InitializeMinesField();
    void InitializeShutterImage();
    void SetGameUI();
    void RotateMineFieldsAutomatically();

    // Play actions.
    void Dig(int x, int y, int z);
    static bool IsDiggable(MineFieldCurrentState minesFieldState, bool isFlagDiggable);
    void MoveCursor(CursorMoveDirection direction);
    // Straight to a cell, under the cursor buttons' guards, with their sound.
    void MoveCursorTo(const Cell& cell);
    void UpX();
    void DownX();
    void UpY();
    void DownY();
    void UpZ();
    void DownZ();

private:
    engine::Routine _OnClick(GameUIButton gameUIButton);
    engine::Routine _ExeGameClear();

    void PressOverlayOrPlay(GameUIButton gameUIButton);
    static bool IsPlayable();
    engine::Routine SwitchLevel(LevelSelectDirection direction);
    engine::Routine EnterStage();
    engine::Routine ReturnFromResult();
    engine::Routine QuitToTitle();
    void ShowTitleBehindShutter();
    engine::Routine OpenShutterAfterWait();
    void OpenPage(const std::string& address);
    static std::string StorePageAddress(const std::string& packageName);

    void PressPlay(GameUIButton gameUIButton);
    void PressCursor(GameUIButton gameUIButton);
    void PressDig();
    // Ends a digging press as it ended: the clear sequence, or a repaint after the dig sound.
    void FinishDig(DigPress::End end);
    // Keeps what a dig changed; a dig that reached a mine loses the game.
    void KeepDug(const Outcome& outcome);
    void Lose();
    void PressFlag();
    void PressRotate(GameUIButton gameUIButton);
};

}  // namespace voxtrench
