#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "engine/Component.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectLayout.hpp"

namespace voxtrench {

// A ring that flashes where a tap met nothing to act on, and fades, so that the player sees the
// tap arrived and missed. It takes no touches.
class TapMissMark final : public engine::Component {
public:
    static constexpr float kFadeSeconds = 0.4f;

    engine::RectLayout* mark = nullptr;
    std::vector<engine::Image*> rings;

    // At a point of the canvas, y up.
    void Show(glm::vec2 canvasPoint);
};

}  // namespace voxtrench
