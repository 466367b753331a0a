#pragma once

#include <glm/vec2.hpp>

#include "engine/Component.hpp"

namespace voxtrench::engine {

// A rectangle in canvas pixels (y up, origin at the canvas's bottom left).
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    bool Contains(glm::vec2 point) const {
        return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
    }
    glm::vec2 Centre() const { return {x + width / 2.0f, y + height / 2.0f}; }
    bool operator==(const Rect&) const = default;
};

// Places a UI node inside its parent's rectangle: anchors (0..1 of the parent) stretch it,
// the pivot is the point that `anchoredPosition` moves, `sizeDelta` adds to the anchored size.
class RectLayout final : public CopyableComponent<RectLayout> {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};

    // Anchored at the parent's centre, `size` big, its centre `position` away.
    static void Centered(RectLayout& layout, glm::vec2 position, glm::vec2 size);
    // Stretched over the parent, inset by `inset` pixels on every side.
    static void Stretched(RectLayout& layout, float inset = 0.0f);

    // The rectangle in canvas pixels, worked out through the parents up to the canvas.
    Rect WorldRect() const;
};

}  // namespace voxtrench::engine
