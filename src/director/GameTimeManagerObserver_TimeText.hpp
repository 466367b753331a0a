#pragma once

#include "engine/Component.hpp"
#include "engine/ui/TextLabel.hpp"

namespace voxtrench {

// Shows the running play time every frame, whatever the scene.
class GameTimeManagerObserver_TimeText final : public engine::Component {
public:
    engine::TextLabel* timeText = nullptr;

    void Update(float dt) override;
    // The running clock, down to the millisecond, is motion enough to keep frames coming.
    engine::Motion Moves() const override;
};

}  // namespace voxtrench
