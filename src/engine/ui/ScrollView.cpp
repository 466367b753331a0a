/*
 * Keeps scrolling as a normalized position and turns it into a pixel offset of the content at each
 * late update. Stacking places children downward and sets its own node's height, which Overflow
 * measures against the view when the content carries the stack.
 */
#include "engine/ui/ScrollView.hpp"

#include <algorithm>

#include "engine/Node.hpp"
#include "engine/ui/RectLayout.hpp"

namespace voxtrench::engine {

float ScrollView::Overflow() const {
    const auto* view = GetNode().GetComponent<RectLayout>();
    const auto* inner = content ? content->GetComponent<RectLayout>() : nullptr;
    if (!view || !inner) return 0.0f;
    return std::max(0.0f, inner->WorldRect().height - view->WorldRect().height);
}

void ScrollView::ScrollBy(float pixels) {
    const float overflow = Overflow();
    if (overflow <= 0.0f) return;
    // With an overflow of 400, 100 pixels lower the position by 0.25. The return above also keeps
    // this from dividing by zero.
    verticalNormalizedPosition = std::clamp(verticalNormalizedPosition - pixels / overflow, 0.0f, 1.0f);
}

void ScrollView::LateUpdate(float /*dt*/) {
    auto* inner = content ? content->GetComponent<RectLayout>() : nullptr;
    if (!inner) return;
    // The content hangs from the view's top edge and moves up as the position goes to 0.
    inner->anchorMin = {0.0f, 1.0f};
    inner->anchorMax = {1.0f, 1.0f};
    inner->pivot = {0.5f, 1.0f};
    // Content that fits has no overflow, so it stays at the top whatever the position.
    inner->anchoredPosition.y = (1.0f - verticalNormalizedPosition) * Overflow();
}

float VerticalLayout::ContentHeight() const {
    float height = padding;
    for (const Node* child : GetNode().LiveChildren()) {
        // Each counted child brings its spacing, the last too: two 50-high children with spacing
        // 10 and padding 5 give 5 + 60 + 60 + 5 = 130.
        if (const auto* layout = child->GetComponent<RectLayout>(); layout && child->ActiveSelf()) {
            height += layout->sizeDelta.y + spacing;
        }
    }
    return height + padding;
}

void VerticalLayout::LateUpdate(float /*dt*/) {
    float top = -padding;
    for (Node* child : GetNode().LiveChildren()) {
        auto* layout = child->GetComponent<RectLayout>();
        if (!layout || !child->ActiveSelf()) continue;
        layout->anchorMin = {0.0f, 1.0f};
        layout->anchorMax = {1.0f, 1.0f};
        layout->pivot = {0.5f, 1.0f};
        layout->anchoredPosition = {0.0f, top};
        top -= layout->sizeDelta.y + spacing;
    }
    if (auto* own = GetNode().GetComponent<RectLayout>()) own->sizeDelta.y = ContentHeight();
}

}  // namespace voxtrench::engine
