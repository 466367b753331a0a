#pragma once

#include "engine/Component.hpp"
#include "engine/Node.hpp"
#include "engine/ui/ScrollView.hpp"
#include "platform/SystemInfo.hpp"

namespace voxtrench::ShowRuleCanvas {

// Picks the rules' language each time the panel opens: Japanese on a Japanese device, English on
// every other.
class ShowRuleSetter final : public engine::Component {
  public:
    engine::Node* RuleObject_Jpn = nullptr;
    engine::Node* RuleObject_Eng = nullptr;
    engine::ScrollView* scrollRect = nullptr;
    // Where the device's language is read.
    const SystemInfo* systemInfo = nullptr;

    // Also scrolls back to the top, wherever the player left the rules.
    void Set();
};

}  // namespace voxtrench::ShowRuleCanvas
