#pragma once

#include <glm/vec2.hpp>
#include <vector>

namespace voxtrench::engine {

class Runtime;
class Node;
class Image;

// Hit-tests a press against the UI, from the top-most element down: the first image that
// accepts touches, or that is a button's own picture, takes it, and the nearest button at or above
// that image is clicked. A button whose picture takes no touches swallows the press unclicked.
class PointerDispatcher {
public:
    // Images in drawing order (first drawn first): canvases by sort order, nodes in tree order.
    static std::vector<Image*> ImagesInDrawOrder(const Runtime& runtime);
    // The image a press at `point` (canvas pixels, y up) stops at, or null.
    static Image* HitTest(const Runtime& runtime, glm::vec2 point);
    // Presses at `point`: clicks the button it lands on. Returns whether a button was clicked.
    static bool Press(Runtime& runtime, glm::vec2 point);
};

}  // namespace voxtrench::engine
