#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <optional>

#include "app/session/CanvasPlacement.hpp"
#include "engine/Runtime.hpp"
#include "platform/InputEvent.hpp"

namespace voxtrench {

namespace engine {
class ScrollView;
class TextInputField;
}  // namespace engine

// Turns the player's events into the game's: a press and release in one place is a tap on the
// UI, a drag over a scroll view or the wheel scrolls it, keys press the buttons they stand for,
// and while a text field has the focus, typing goes into it. Every press of a button, by key or by
// script, lands where a finger would, so they all press alike.
class InputLayer {
public:
    // Takes a tap before the game does (an advertisement over it); true when it did.
    using Overlay = std::function<bool(glm::vec2 canvasPoint)>;

    explicit InputLayer(engine::Runtime& runtime, Overlay overlay = {})
        : runtime_(runtime), overlay_(std::move(overlay)) {}

    void Handle(const InputEvent& event, CanvasPlacement placement);
    // Presses a button as a finger would, on a part of it that nothing covers; false when it is
    // not on screen or covered all over.
    bool Press(const engine::Node* button);

private:
    // The canvas point under a window pixel (y down).
    glm::vec2 ToCanvas(glm::vec2 pixel, CanvasPlacement placement) const;
    void Tap(glm::vec2 point);
    void KeyDown(Key key, bool shift);
    void Drag(glm::vec2 point);
    bool Focus(glm::vec2 point);
    engine::ScrollView* ScrollViewAt(glm::vec2 point) const;
    engine::TextInputField* FocusedField() const;

    engine::Runtime& runtime_;
    Overlay overlay_;
    std::optional<glm::vec2> downAt_;
    glm::vec2 lastAt_{0.0f};
    bool dragging_ = false;
};

}  // namespace voxtrench
