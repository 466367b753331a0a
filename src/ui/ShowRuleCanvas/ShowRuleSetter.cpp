/*
 * Switches both rule texts off before turning one on, so the language shown last time cannot stay
 * visible beside the new one.
 */
#include "ui/ShowRuleCanvas/ShowRuleSetter.hpp"

#include "engine/Log.hpp"

namespace voxtrench::ShowRuleCanvas {

void ShowRuleSetter::Set() {
    engine::Log::Info("Set");
    RuleObject_Jpn->SetActive(false);
    RuleObject_Eng->SetActive(false);
    scrollRect->verticalNormalizedPosition = 1.0f;
    (systemInfo->IsJapanese() ? RuleObject_Jpn : RuleObject_Eng)->SetActive(true);
}

}  // namespace voxtrench::ShowRuleCanvas
