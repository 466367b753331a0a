#pragma once

#include "engine/Component.hpp"
#include "engine/ui/TextLabel.hpp"

namespace voxtrench::GameUI {

// Makes a label fade in and out for as long as the game runs.
class TextFlasher final : public engine::Component {
public:
    engine::TextLabel* textLabel = nullptr;
    engine::TextLabel* textComponent = nullptr;

    void Start() override;

private:
    static void Flash(engine::TextLabel& label);
};

}  // namespace voxtrench::GameUI
