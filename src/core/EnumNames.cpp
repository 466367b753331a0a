/*
 * Supplies the name tables behind EnumName and ParseEnum. Each table lists names by the numeric
 * value of its enumeration, and one EnumNames specialization per enumeration returns it as a span.
 * EnumName uses the value as an index and ParseEnum searches for the text and casts the index
 * back, so order is what ties names to values.
 */
#include "core/EnumNames.hpp"

#include <array>

namespace voxtrench {
namespace {

// The declared size must grow with the enumeration: too many names fail to compile, while too few
// leave empty ones at the end.
constexpr std::array<std::string_view, 6> kGameScene = {
    "TITLE", "START_GAME", "PLAYING_GAME", "CLEAR_BEFORE_RANKING", "CLEAR_SHOW_RANKING", "GAME_OVER"};
constexpr std::array<std::string_view, 4> kGameLevel = {"EASY", "NORMAL", "HARD", "EXPERT"};
// Position is value: GameUIButton::DIG is 10 and the entry at index 10 is "DIG". A name inserted
// out of step with the enumeration would shift all those after it.
constexpr std::array<std::string_view, 21> kGameUIButton = {
    "PREVIOUS_LEVEL", "FOLLOWING_LEVEL", "BACKGROUND",  "BACK_TO_TITLE", "UP_X", "DOWN_X",
    "UP_Y",           "DOWN_Y",          "UP_Z",        "DOWN_Z",        "DIG",  "FLAG",
    "ROTATE",         "ROTATE_REVERSE",  "SHARE_SCORE", "INFORMATION",   "BGM",  "SHARE_APP",
    "GAME_RECORD",    "REVIEW",          "SHOW_RULE"};
constexpr std::array<std::string_view, 3> kMineFieldCurrentState = {"UNDIGGED", "DIGGED", "FLAG"};
constexpr std::array<std::string_view, 6> kCursorMoveDirection = {"UP_X", "DOWN_X", "UP_Y", "DOWN_Y", "UP_Z", "DOWN_Z"};
// Some names recur in other tables with other values: "DIG" parses to 2 as an SE but to 10 as a
// GameUIButton, so the type given to ParseEnum matters.
constexpr std::array<std::string_view, 11> kSE = {
    "STAGE_SELECT",         "ENTER_STAGE", "DIG",       "MOVE_CURSOR", "SET_FLAG",   "ROTATE_FIELD",
    "ROTATE_FIELD_REVERSE", "GAME_CLEAR",  "GAME_OVER", "SETTING_IN",  "SETTING_OUT"};
constexpr std::array<std::string_view, 2> kInformationCanvasButton = {"PRIVACY_POLICY", "BACKGROUND"};
constexpr std::array<std::string_view, 4> kGameRecordCanvasButton = {"BACKGROUND", "DELETE_RECORD", "DELETE_OK",
                                                                     "DELETE_CANCEL"};
constexpr std::array<std::string_view, 3> kGameReviewCanvasButton = {"BACKGROUND", "RATE_APP", "REPORT_BUG"};
constexpr std::array<std::string_view, 1> kShowRuleCanvasButton = {"BACKGROUND"};
constexpr std::array<std::string_view, 2> kGameResult = {"WIN", "LOSE"};

}  // namespace

template <>
std::span<const std::string_view> EnumNames<GameScene>() {
    // The span refers to a constant of static lifetime, so callers may keep it, and the names in
    // it, for the whole run.
    return kGameScene;
}
template <>
std::span<const std::string_view> EnumNames<GameLevel>() {
    return kGameLevel;
}
template <>
std::span<const std::string_view> EnumNames<GameUIButton>() {
    return kGameUIButton;
}
template <>
std::span<const std::string_view> EnumNames<MineFieldCurrentState>() {
    return kMineFieldCurrentState;
}
template <>
std::span<const std::string_view> EnumNames<CursorMoveDirection>() {
    return kCursorMoveDirection;
}
template <>
std::span<const std::string_view> EnumNames<SE>() {
    return kSE;
}
template <>
std::span<const std::string_view> EnumNames<InformationCanvasButton>() {
    return kInformationCanvasButton;
}
template <>
std::span<const std::string_view> EnumNames<GameRecordCanvasButton>() {
    return kGameRecordCanvasButton;
}
template <>
std::span<const std::string_view> EnumNames<GameReviewCanvasButton>() {
    return kGameReviewCanvasButton;
}
template <>
std::span<const std::string_view> EnumNames<ShowRuleCanvasButton>() {
    return kShowRuleCanvasButton;
}
template <>
std::span<const std::string_view> EnumNames<GameResult>() {
    return kGameResult;
}

}  // namespace voxtrench
