#pragma once

// The names the review panel's nodes are built with and found by.

namespace voxtrench::GameReviewCanvas {

inline constexpr char kPanelName[] = "GameReviewCanvas";
inline constexpr char kRateAppButtonName[] = "RateAppButton";
inline constexpr char kReportBugButtonName[] = "ReportBugButton";

}  // namespace voxtrench::GameReviewCanvas
