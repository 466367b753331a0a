#pragma once

// The names the rules panel's nodes are built with and found by.

namespace voxtrench::ShowRuleCanvas {

inline constexpr char kPanelName[] = "ShowRuleCanvas";
inline constexpr char kRuleScrollViewName[] = "RuleScrollView";
inline constexpr char kRuleContentName[] = "RuleContent";
inline constexpr char kRuleObjectJpnName[] = "RuleObject_Jpn";
inline constexpr char kRuleObjectEngName[] = "RuleObject_Eng";

}  // namespace voxtrench::ShowRuleCanvas
