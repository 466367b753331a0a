#pragma once

#include "engine/Component.hpp"
#include "engine/ui/TextLabel.hpp"

namespace voxtrench {

class SystemInfo;

// Shows the application's version on the title screen.
class VersionText final : public engine::Component {
public:
    engine::TextLabel* textComponent = nullptr;
    // Where the version comes from.
    const SystemInfo* systemInfo = nullptr;

    void Start() override;
};

}  // namespace voxtrench
