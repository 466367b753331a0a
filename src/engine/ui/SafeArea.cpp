/*
 * Each late update stretches the node's RectLayout over its parent less the chosen insets,
 * overwriting its anchors, pivot, size and position.
 */
#include "engine/ui/SafeArea.hpp"

#include "engine/Node.hpp"
#include "engine/Runtime.hpp"
#include "engine/ui/RectLayout.hpp"

namespace voxtrench::engine {

void SafeArea::LateUpdate(float /*dt*/) {
    auto* layout = GetNode().GetComponent<RectLayout>();
    if (!layout) return;
    const ScreenInsets insets = GetRuntime().CurrentInsets();
    const float l = left ? insets.left : 0.0f;
    const float r = right ? insets.right : 0.0f;
    const float t = top ? insets.top : 0.0f;
    const float b = bottom ? insets.bottom : 0.0f;
    layout->anchorMin = {0.0f, 0.0f};
    layout->anchorMax = {1.0f, 1.0f};
    layout->pivot = {0.5f, 0.5f};
    layout->sizeDelta = {-(l + r), -(t + b)};
    // Unequal insets shift the centre by half their difference: left 40 and right 0 narrow the
    // width by 40 and move it 20 right.
    layout->anchoredPosition = {(l - r) * 0.5f, (b - t) * 0.5f};
}

}  // namespace voxtrench::engine
