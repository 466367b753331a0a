#pragma once

// The names the records panel's nodes are built with and found by.

namespace voxtrench::GameRecordCanvas {

inline constexpr char kPanelName[] = "GameRecordCanvas";
inline constexpr char kDeleteRecordButtonName[] = "DeleteRecordButton";
inline constexpr char kAreYouSureLabelName[] = "AreYouSureLabel";
inline constexpr char kDeleteOKButtonName[] = "DeleteOKButton";
inline constexpr char kCancelButtonName[] = "CancelButton";
// Each level's texts carry its suffix, as in "WinSumText_Easy".
inline constexpr char kTrySumTextName[] = "TrySumText";
inline constexpr char kWinSumTextName[] = "WinSumText";
inline constexpr char kLoseSumTextName[] = "LoseSumText";
inline constexpr char kQuitSumTextName[] = "QuitSumText";
inline constexpr char kBestTimeTextName[] = "BestTimeText";

}  // namespace voxtrench::GameRecordCanvas
