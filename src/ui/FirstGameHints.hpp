#pragma once

#include <string>

#include "engine/Component.hpp"
#include "engine/ui/TextLabel.hpp"
#include "platform/PreferencesStore.hpp"

namespace voxtrench {

// Three short hints over the stage in the player's first game: tap to select, tap again to dig,
// hold to flag. Each gives way to the next once the player has done what it says, by touch or by
// the buttons; after the third, or at the end of that first game however it ends, they never show
// again, as the preferences remember. A label only, it takes no touch and holds up no press.
class FirstGameHints final : public engine::Component {
public:
    static constexpr const char* kDoneKey = "FirstGameHintsDone";
    static constexpr const char* kHints[] = {"TAP A CELL TO SELECT IT", "TAP IT AGAIN TO DIG IT",
                                             "HOLD A CELL TO FLAG IT"};

    engine::TextLabel* label = nullptr;
    PreferencesStore* preferences = nullptr;

    void Start() override;
    void LateUpdate(float dt) override;

private:
    void Finish();

    bool done_ = false;
    bool started_ = false;
    int step_ = 0;
};

}  // namespace voxtrench
