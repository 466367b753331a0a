#pragma once

#include "engine/Component.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"

namespace voxtrench::GameUI {

// Pulses the share button: its label's alpha rises from the scene's value to 1 and back, and
// the button's image takes the label's colour at every step.
class ShareButtonFlasher final : public engine::Component {
public:
    engine::TextLabel* textLabel = nullptr;
    engine::Image* buttonImage = nullptr;

    void Start() override;
};

}  // namespace voxtrench::GameUI
