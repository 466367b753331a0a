#pragma once

#include <glm/vec2.hpp>
#include <optional>

#include "app/session/CanvasPlacement.hpp"
#include "backends/gles/GlesRenderer.hpp"
#include "backends/gles/HouseAdOverlay.hpp"
#include "engine/Pace.hpp"
#include "engine/Runtime.hpp"
#include "engine/render/DrawList.hpp"

namespace voxtrench {

// What a build with a screen puts around the game's picture, the same in a window and in a page:
// where the canvas lies, the frame drawn with the house advertisements over it, and what those
// and the notices want of the frames to come.
class ScreenFrame {
public:
    ScreenFrame(HouseAdService& ads, const Display& display, const ScreenNotice& notice)
        : ads_(ads), notice_(notice), overlay_(ads, display, notice) {}

    static CanvasPlacement Placement(const FrameSizes& sizes);

    void Draw(GlesRenderer& renderer, const engine::Runtime& runtime, const FrameSizes& sizes, double now);
    // A picture the screen lost (a window uncovered, a page shown again) wants a frame at once; a
    // notice on screen wants one when it goes.
    engine::Pace Demand(bool pictureLost, double now) const;
    // Takes a press an advertisement is in the way of: true when the game must not see it.
    bool Press(glm::vec2 point, const engine::Runtime& runtime) const;
    // Where the full-screen advertisement's close button is while one shows, in canvas units.
    std::optional<glm::vec2> AdCloseButton(const engine::Runtime& runtime) const;

private:
    HouseAdService& ads_;
    const ScreenNotice& notice_;
    HouseAdOverlay overlay_;
    engine::DrawListBuilder drawList_;
};

}  // namespace voxtrench
