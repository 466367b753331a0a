/*
 * Turns anchors, pivot and offsets into a canvas rectangle on demand. WorldRect recurses through
 * the nearest ancestor that has a layout or a canvas and stores nothing, so a changed ancestor
 * shows in the next call. The two presets only write the fields it reads.
 */
#include "engine/ui/RectLayout.hpp"

#include "engine/Node.hpp"
#include "engine/ui/Canvas.hpp"

namespace voxtrench::engine {

void RectLayout::Centered(RectLayout& layout, glm::vec2 position, glm::vec2 size) {
    layout.anchorMin = layout.anchorMax = layout.pivot = {0.5f, 0.5f};
    layout.anchoredPosition = position;
    layout.sizeDelta = size;
}

void RectLayout::Stretched(RectLayout& layout, float inset) {
    layout.anchorMin = {0.0f, 0.0f};
    layout.anchorMax = {1.0f, 1.0f};
    layout.pivot = {0.5f, 0.5f};
    layout.anchoredPosition = {0.0f, 0.0f};
    layout.sizeDelta = {-2.0f * inset, -2.0f * inset};
}

Rect RectLayout::WorldRect() const {
    Rect parent;
    const Node* up = GetNode().Parent();
    while (up && !up->GetComponent<RectLayout>() && !up->GetComponent<Canvas>())
        up = up->Parent();
    // With neither above, the parent is an empty rectangle at the origin, so the anchors add
    // nothing.
    if (up == nullptr) {
        parent = {};
    } else if (const auto* layout = up->GetComponent<RectLayout>()) {
        parent = layout->WorldRect();
    } else {
        const glm::vec2 size = up->GetComponent<Canvas>()->size;
        parent = {0.0f, 0.0f, size.x, size.y};
    }
    const float left = parent.x + parent.width * anchorMin.x;
    const float bottom = parent.y + parent.height * anchorMin.y;
    const float width = parent.width * (anchorMax.x - anchorMin.x) + sizeDelta.x;
    const float height = parent.height * (anchorMax.y - anchorMin.y) + sizeDelta.y;
    // The anchored position moves the pivot from the anchors' own pivot point.
    const float anchorX = left + parent.width * (anchorMax.x - anchorMin.x) * pivot.x;
    const float anchorY = bottom + parent.height * (anchorMax.y - anchorMin.y) * pivot.y;
    // In a 1000-wide parent at x 0, anchors 0 to 1, pivot 0.5 and sizeDelta -20 give width 980,
    // anchorX 500 and a left edge of 500 - 490 = 10.
    return {anchorX + anchoredPosition.x - width * pivot.x, anchorY + anchoredPosition.y - height * pivot.y, width,
            height};
}

}  // namespace voxtrench::engine
