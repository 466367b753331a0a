#pragma once

#include <glm/vec2.hpp>

#include "engine/Component.hpp"

namespace voxtrench::engine {

// The world beneath the UI, as presses reach it: the PointerDispatcher hands it the presses that no
// button claims. The loaded scenes hold one at most. Points are in canvas units, y up.
class WorldTouch : public Component {
public:
    // Whether presses mean anything to the world now; while they do not, they stay the UI's.
    virtual bool Listening() const = 0;
    // Whether the tap met the world; one that meets nothing of it goes on to the UI.
    virtual bool Tap(glm::vec2 point) = 0;
    virtual void Hold(glm::vec2 point) = 0;
    virtual void Drag(glm::vec2 from, glm::vec2 to) = 0;
};

}  // namespace voxtrench::engine
