/*
 * Finds a point where a press would click a given button, by testing the middle and then a grid of
 * points against what the dispatcher hits there.
 */
#include "app/session/PressPoint.hpp"

#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PointerDispatcher.hpp"
#include "engine/ui/RectLayout.hpp"

namespace voxtrench {

// Climbs from the image hit to the nearest node with a Button and stops there, so a picture inside
// the button counts for it, but a button nested in it does not.
bool PressReaches(const engine::Runtime& runtime, const engine::Node& button, glm::vec2 point) {
    const engine::Image* image = engine::PointerDispatcher::HitTest(runtime, point);
    for (const engine::Node* up = image ? &image->GetNode() : nullptr; up; up = up->Parent()) {
        if (up->GetComponent<engine::Button>()) return up == &button;
    }
    return false;
}

std::optional<glm::vec2> PressPoint(const engine::Runtime& runtime, const engine::Node& button) {
    const auto* layout = button.GetComponent<engine::RectLayout>();
    if (layout == nullptr) return std::nullopt;
    const engine::Rect rect = layout->WorldRect();
    if (PressReaches(runtime, button, rect.Centre())) return rect.Centre();
    constexpr int kSteps = 9;
    // Canvas y grows upwards, so the highest row is the top one. Points lie in the middle of their
    // grid cells: a rectangle 90 wide from x 0 is tried at 5, 15 and so on to 85.
    for (int row = kSteps - 1; row >= 0; --row) {
        for (int column = 0; column < kSteps; ++column) {
            const glm::vec2 point{rect.x + rect.width * (static_cast<float>(column) + 0.5f) / kSteps,
                                  rect.y + rect.height * (static_cast<float>(row) + 0.5f) / kSteps};
            if (PressReaches(runtime, button, point)) return point;
        }
    }
    return std::nullopt;
}

}  // namespace voxtrench
