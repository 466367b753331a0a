#pragma once

#include <glm/vec2.hpp>
#include <optional>

#include "backends/gles/UIDrawer.hpp"
#include "backends/houseads/HouseAdService.hpp"
#include "platform/Display.hpp"
#include "platform/ScreenNotice.hpp"

namespace voxtrench {

// The house advertisements as the player sees them, over the game: the banner strip at the
// bottom of the safe area while one stands, and the full-screen card with its close button while
// an interstitial shows; and the desktop's short notices. Coordinates are the game canvas's.
class HouseAdOverlay {
public:
    HouseAdOverlay(HouseAdService& ads, const Display& display, const ScreenNotice& notice)
        : ads_(ads), display_(display), notice_(notice) {}

    void Draw(UIDrawer& drawer, Viewport viewport, TextureCache& textures, glm::vec2 canvasSize, double now) const;
    // Takes a press at `point` if an advertisement is in the way: true when the game must not see it.
    bool Press(glm::vec2 point, glm::vec2 canvasSize) const;

    static engine::Rect CloseButton(glm::vec2 canvasSize);

private:
    std::optional<engine::Rect> BannerRect(glm::vec2 canvasSize) const;
    static engine::Rect Card(glm::vec2 canvasSize);

    HouseAdService& ads_;
    const Display& display_;
    const ScreenNotice& notice_;
};

}  // namespace voxtrench
