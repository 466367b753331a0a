/*
 * Numbers the scenes, levels, modes, buttons, sounds and cell states that the parts of the game
 * hand to each other. The numbers matter as much as the names: EnumName and ParseEnum use them as
 * indexes into name lists, ModeNames does the same for modes, and the director steps between
 * levels and turns cursor buttons into moves by arithmetic. A member put in the middle shifts
 * those after it, so whatever follows the same order must change with it. The aliases let other
 * code leave out the GameEnum prefix.
 */
#pragma once

#include <cstdint>

namespace voxtrench {

// The game's enumerations. Values are numbered from 0 in the order listed; buttons carry them.
struct GameEnum {
    // A game goes from TITLE to START_GAME, where no mines are placed yet, and to PLAYING_GAME at
    // the first press of DIG; it ends in GAME_OVER or passes through the two CLEAR scenes.
    enum class GameScene : std::int32_t {
        TITLE,
        START_GAME,
        PLAYING_GAME,
        CLEAR_BEFORE_RANKING,
        CLEAR_SHOW_RANKING,
        GAME_OVER
    };
    // EASY and EXPERT must stay first and last, since the director stops stepping at them.
    enum class GameLevel : std::int32_t { EASY, NORMAL, HARD, EXPERT };
    enum class GameUIButton : std::int32_t {
        PREVIOUS_LEVEL,
        FOLLOWING_LEVEL,
        BACKGROUND,
        BACK_TO_TITLE,
        UP_X,
        DOWN_X,
        UP_Y,
        DOWN_Y,
        UP_Z,
        DOWN_Z,
        DIG,
        FLAG,
        ROTATE,
        ROTATE_REVERSE,
        SHARE_SCORE,
        INFORMATION,
        BGM,
        SHARE_APP,
        GAME_RECORD,
        REVIEW,
        SHOW_RULE
    };
    enum class LevelSelectDirection : std::int32_t { FOLLOWING, PREVIOUS };
    enum class MineFieldCurrentState : std::int32_t { UNDIGGED, DIGGED, FLAG };
    enum class Rotate90Direction : std::int32_t { CLOCKWISE, ANTI_CLOCKWISE };
    enum class MineFieldCurrentRotateAngle : std::int32_t { _0, _90, _180, _270 };
    // Keeps the order of UP_X to DOWN_Z in GameUIButton: UP_Z is 8 there, and taking off UP_X,
    // which is 4, gives the 4 it has here.
    enum class CursorMoveDirection : std::int32_t { UP_X, DOWN_X, UP_Y, DOWN_Y, UP_Z, DOWN_Z };
    enum class SE : std::int32_t {
        STAGE_SELECT,
        ENTER_STAGE,
        DIG,
        MOVE_CURSOR,
        SET_FLAG,
        ROTATE_FIELD,
        ROTATE_FIELD_REVERSE,
        GAME_CLEAR,
        GAME_OVER,
        SETTING_IN,
        SETTING_OUT
    };
    enum class InformationCanvasButton : std::int32_t { PRIVACY_POLICY, BACKGROUND };
    enum class SpotLightLRDirection : std::int32_t { LEFT, RIGHT };
    enum class SpotLightUDDirection : std::int32_t { UP, DOWN };
    enum class GameRecordCanvasButton : std::int32_t { BACKGROUND, DELETE_RECORD, DELETE_OK, DELETE_CANCEL };
    enum class GameReviewCanvasButton : std::int32_t { BACKGROUND, RATE_APP, REPORT_BUG };
    enum class ShowRuleCanvasButton : std::int32_t { BACKGROUND };
    // How the last game ended.
    enum class GameResult : std::int32_t { WIN, LOSE };
    // How a game's board is drawn: the classic game's, a board that never needs a guess, or the
    // day's one board for everyone.
    enum class GameMode : std::int32_t { CLASSIC, NO_GUESS, DAILY };
};

using GameScene = GameEnum::GameScene;
using GameLevel = GameEnum::GameLevel;
using GameUIButton = GameEnum::GameUIButton;
using LevelSelectDirection = GameEnum::LevelSelectDirection;
using MineFieldCurrentState = GameEnum::MineFieldCurrentState;
using Rotate90Direction = GameEnum::Rotate90Direction;
using MineFieldCurrentRotateAngle = GameEnum::MineFieldCurrentRotateAngle;
using CursorMoveDirection = GameEnum::CursorMoveDirection;
using SE = GameEnum::SE;
using InformationCanvasButton = GameEnum::InformationCanvasButton;
using SpotLightLRDirection = GameEnum::SpotLightLRDirection;
using SpotLightUDDirection = GameEnum::SpotLightUDDirection;
using GameRecordCanvasButton = GameEnum::GameRecordCanvasButton;
using GameReviewCanvasButton = GameEnum::GameReviewCanvasButton;
using ShowRuleCanvasButton = GameEnum::ShowRuleCanvasButton;
using GameResult = GameEnum::GameResult;
using GameMode = GameEnum::GameMode;

// Every level, from the easiest, in the order the title steps through them.
inline constexpr GameLevel kLevels[] = {GameLevel::EASY, GameLevel::NORMAL, GameLevel::HARD, GameLevel::EXPERT};

}  // namespace voxtrench
