#pragma once

// The names the information panel's nodes are built with and found by.

namespace voxtrench::InformationCanvas {

inline constexpr char kPanelName[] = "InformationCanvas";
inline constexpr char kPrivacyPolicyButtonName[] = "PrivacyPolicyButton";

}  // namespace voxtrench::InformationCanvas
