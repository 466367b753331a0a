#pragma once

#include "engine/Component.hpp"

namespace voxtrench::GameResolution {

class GameResolutionInitializer;

// The display set-up as the director sees it; the director calls it first of all at creation.
class GameResolutionFacade final : public engine::Component {
public:
    GameResolutionInitializer* gameResolutionInitializer = nullptr;

    // Left without an entry line of its own: the log switch is applied inside, and with the log
    // off nothing of the set-up may reach it.
    void InitializeResolution();
};

}  // namespace voxtrench::GameResolution
