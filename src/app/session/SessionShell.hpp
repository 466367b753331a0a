#pragma once

#include <vector>

#include "app/session/CanvasPlacement.hpp"
#include "engine/Runtime.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "platform/InputEvent.hpp"

namespace voxtrench {

// What a build puts around the game's frame: the player's events, where the canvas lies in the
// window they came from, the draw and the platform's end of the frame. A build without a window
// hands over no events and draws nothing. Draw is called only for the frames that show a change.
class SessionShell {
public:
    virtual ~SessionShell() = default;

    virtual std::vector<InputEvent> PollEvents() = 0;
    virtual CanvasPlacement Placement() const = 0;
    virtual void Draw(const engine::Runtime& runtime) = 0;
    virtual void EndFrame(float dt) = 0;
    // Where the game's sounds go; it outlives the session.
    virtual engine::AudioDevice& Audio() = 0;
    // What the build's own parts on the screen need of the frames to come, beside the game's.
    virtual engine::Pace Demand() const { return {}; }
};

}  // namespace voxtrench
