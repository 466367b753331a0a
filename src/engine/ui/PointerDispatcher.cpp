/*
 * Turns a point on the canvas into a button click or a tap on the world. ImagesInDrawOrder gathers
 * the live images afresh on each call, HitTest walks that list backwards to the top-most image
 * under the point, and Press and WorldAt judge the press by the nearest button of that image. Tap
 * asks the world first and falls back to Press. Nothing is stored between calls, so an answer
 * follows the scene tree as it stands.
 */
#include "engine/ui/PointerDispatcher.hpp"

#include <algorithm>

#include "engine/Runtime.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectLayout.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine/ui/WorldTouch.hpp"

namespace voxtrench::engine {
namespace {

// Takes a node before its children, so a child lies over its parent. An inactive or destroyed node
// ends the walk for its whole subtree, while a disabled image drops out alone and its children are
// still visited.
void Collect(const Node& node, std::vector<Image*>& images) {
    if (!node.ActiveSelf() || node.IsDestroyed()) return;
    if (auto* image = node.GetComponent<Image>(); image && image->enabled) images.push_back(image);
    for (const auto& child : node.Children())
        Collect(*child, images);
}

// Whether a clipping scroll view above the image hides the point.
bool ClippedAway(const Image& image, glm::vec2 point) {
    // The walk starts at the parent, so a view does not clip an image on its own node. With nested
    // views the point must lie inside each clipping one.
    for (const Node* up = image.GetNode().Parent(); up; up = up->Parent()) {
        const auto* view = up->GetComponent<ScrollView>();
        const auto* layout = up->GetComponent<RectLayout>();
        if (view && view->clip && layout && !layout->WorldRect().Contains(point)) return true;
    }
    return false;
}

// A button's own picture stops a press even while it takes none: what the player sees as a
// button never lets a tap through to whatever lies beneath it.
bool StopsPresses(const Image& image) {
    return image.acceptsTouches || image.GetNode().GetComponent<Button>() != nullptr;
}

Button* ButtonOf(const Image& image) {
    for (Node* node = &image.GetNode(); node; node = node->Parent()) {
        if (auto* button = node->GetComponent<Button>()) return button;
    }
    return nullptr;
}

}  // namespace

std::vector<Image*> PointerDispatcher::ImagesInDrawOrder(const Runtime& runtime) {
    std::vector<Canvas*> canvases;
    for (const auto& scene : runtime.Scenes()) {
        for (Canvas* canvas : scene->FindComponents<Canvas>()) {
            if (canvas->GetNode().ActiveInHierarchy()) canvases.push_back(canvas);
        }
    }
    // The sort is stable, so canvases with equal sortOrder keep the order in which the scenes
    // listed them.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    std::vector<Image*> images;
    for (const Canvas* canvas : canvases)
        Collect(canvas->GetNode(), images);
    return images;
}

Image* PointerDispatcher::HitTest(const Runtime& runtime, glm::vec2 point) {
    const std::vector<Image*> images = ImagesInDrawOrder(runtime);
    for (auto it = images.rbegin(); it != images.rend(); ++it) {
        Image* image = *it;
        const auto* layout = image->GetNode().GetComponent<RectLayout>();
        if (!StopsPresses(*image) || !layout || !layout->WorldRect().Contains(point)) continue;
        if (ClippedAway(*image, point)) continue;
        return image;
    }
    return nullptr;
}

bool PointerDispatcher::Press(Runtime& runtime, glm::vec2 point) {
    Image* image = HitTest(runtime, point);
    // A button whose picture takes no touches swallows the press.
    if (!image || !image->acceptsTouches) return false;
    Button* button = ButtonOf(*image);
    if (button == nullptr) return false;
    button->Click();
    return button->interactable;
}

WorldTouch* PointerDispatcher::WorldAt(const Runtime& runtime, glm::vec2 point) {
    auto* world = runtime.FindComponent<WorldTouch>();
    if (world == nullptr || !world->Listening()) return nullptr;
    const Image* image = HitTest(runtime, point);
    if (image == nullptr) return world;
    const Button* button = ButtonOf(*image);
    // An image with no button at or above it keeps the press from the world too, as a plain panel
    // does.
    return button && button->yieldsToWorld ? world : nullptr;
}

bool PointerDispatcher::Tap(Runtime& runtime, glm::vec2 point) {
    if (WorldTouch* world = WorldAt(runtime, point); world && world->Tap(point)) return true;
    // Reached also when the world listens but its Tap meets nothing; a background button that
    // yields gets its click here.
    return Press(runtime, point);
}

}  // namespace voxtrench::engine
