#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <optional>

#include "backends/gles/UIDrawer.hpp"
#include "engine/Runtime.hpp"
#include "platform/InputEvent.hpp"

namespace voxtrench {

namespace engine {
class ScrollView;
class TextInputField;
}  // namespace engine

// Turns the window's events into the game's: a press and release in one place is a tap on the
// UI, a drag over a scroll view or the wheel scrolls it, keys press the buttons they stand for,
// and while a text field has the focus, typing goes into it.
class DesktopInput {
public:
    // Takes a tap before the game does (an advertisement over it); true when it did.
    using Overlay = std::function<bool(glm::vec2 canvasPoint)>;

    DesktopInput(engine::Runtime& runtime, Overlay overlay) : runtime_(runtime), overlay_(std::move(overlay)) {}

    void Handle(const InputEvent& event, Viewport viewport);
    // The canvas point under a window pixel (y down), by the first canvas's size.
    glm::vec2 ToCanvas(glm::vec2 pixel, Viewport viewport, int windowHeight) const;
    void SetWindowHeight(int height) { windowHeight_ = height; }

private:
    void Tap(glm::vec2 point);
    void Key(int key, int mods);
    void Drag(glm::vec2 point);
    bool Focus(glm::vec2 point);
    bool PressShown(const engine::Node* node);
    std::optional<glm::vec2> UncoveredPoint(const engine::Node& node, const engine::Rect& rect) const;
    engine::ScrollView* ScrollViewAt(glm::vec2 point) const;
    engine::TextInputField* FocusedField() const;
    glm::vec2 CanvasSize() const;

    engine::Runtime& runtime_;
    Overlay overlay_;
    int windowHeight_ = 1;
    std::optional<glm::vec2> downAt_;
    glm::vec2 lastAt_{0.0f};
    bool dragging_ = false;
};

}  // namespace voxtrench
