#pragma once

#include <glm/vec2.hpp>
#include <vector>

namespace voxtrench::engine {

class Runtime;
class Node;
class Image;
class WorldTouch;

// Hit-tests a press against the UI, from the top-most element down: the first image that
// accepts touches, or that is a button's own picture, takes it, and the nearest button at or above
// that image is clicked. A button whose picture takes no touches swallows the press unclicked.
// A press that no button claims (it stops at no image, or only at a button that yields to the
// world) belongs to the scenes' WorldTouch while it listens.
class PointerDispatcher {
public:
    // Images in drawing order (first drawn first): canvases by sort order, nodes in tree order.
    static std::vector<Image*> ImagesInDrawOrder(const Runtime& runtime);
    // The image a press at `point` (canvas pixels, y up) stops at, or null.
    static Image* HitTest(const Runtime& runtime, glm::vec2 point);
    // Presses at `point`: clicks the button it lands on. Returns whether a button was clicked.
    static bool Press(Runtime& runtime, glm::vec2 point);
    // The world's touch when a press at `point` is the world's; null when the UI claims it or
    // the world does not listen.
    static WorldTouch* WorldAt(const Runtime& runtime, glm::vec2 point);
    // A finger's tap at `point`: the world has it first where no button claims it, and what it
    // leaves is a Press. Returns whether the world or a button took it.
    static bool Tap(Runtime& runtime, glm::vec2 point);
};

}  // namespace voxtrench::engine
