#pragma once

#include "engine/Component.hpp"

namespace voxtrench::engine {

class Node;

// A vertical scroll view: its node clips `content`, which is taller than the view.
// verticalNormalizedPosition is 1 at the top and 0 at the bottom.
class ScrollView final : public Component {
public:
    Node* content = nullptr;
    float verticalNormalizedPosition = 1.0f;
    // Whether the node clips what lies outside it; the ranking list switches it off and on.
    bool clip = true;

    // Moves the content by `pixels` (positive scrolls down the list).
    void ScrollBy(float pixels);
    // How far the content reaches beyond the view, in pixels.
    float Overflow() const;
    // Places the content for the current position; the layout calls it each frame.
    void LateUpdate(float dt) override;
};

// Stacks the living children of its node from the top down and sizes the node to hold them.
class VerticalLayout : public Component {
public:
    float spacing = 0.0f;
    float padding = 0.0f;

    void LateUpdate(float dt) override;
    float ContentHeight() const;
};

}  // namespace voxtrench::engine
