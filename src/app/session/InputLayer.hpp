#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <optional>

#include "app/session/CanvasPlacement.hpp"
#include "engine/Pace.hpp"
#include "engine/Runtime.hpp"
#include "platform/InputEvent.hpp"

namespace voxtrench {

namespace engine {
class ScrollView;
class TextInputField;
}  // namespace engine

// Turns the player's events into the game's: a press and release in one place is a tap on the
// UI, a drag over a scroll view or the wheel scrolls it, keys press the buttons they stand for,
// and while a text field has the focus, typing goes into it. A press no button claims is the
// world's (engine::WorldTouch): in play a tap may meet a cell, a still press held long or a right
// click flags it, and a drag may turn the cube. Every press of a button, by key or by script,
// lands where a finger would, so they all press alike.
class InputLayer {
public:
    // How long, on the game's clock, a still press lasts before it is a long press.
    static constexpr float kHoldSeconds = 0.4f;

    // Takes a tap before the game does (an advertisement over it); true when it did.
    using Overlay = std::function<bool(glm::vec2 canvasPoint)>;

    explicit InputLayer(engine::Runtime& runtime, Overlay overlay = {})
        : runtime_(runtime), overlay_(std::move(overlay)) {}

    void Handle(const InputEvent& event, CanvasPlacement placement);
    // Presses a button as a finger would, on a part of it that nothing covers; false when it is
    // not on screen or covered all over.
    bool Press(const engine::Node* button);
    // Counts a press's time after the frame's events; a still one held long is the world's hold.
    void Advance(float dt);
    // A still press wants the frame at which it may become a long press.
    engine::Pace Demand() const;

private:
    // The canvas point under a window pixel (y down).
    glm::vec2 ToCanvas(glm::vec2 pixel, CanvasPlacement placement) const;
    void Tap(glm::vec2 point);
    void KeyDown(Key key, bool shift);
    void Drag(glm::vec2 point);
    bool Focus(glm::vec2 point);
    engine::ScrollView* ScrollViewAt(glm::vec2 point) const;
    // Scrolls the view of the open panel for an arrow or Page key; false for any other key.
    bool ScrollShownView(Key key) const;
    engine::TextInputField* FocusedField() const;
    void PostHold(glm::vec2 point);

    engine::Runtime& runtime_;
    Overlay overlay_;
    std::optional<glm::vec2> downAt_;
    glm::vec2 lastAt_{0.0f};
    bool dragging_ = false;
    float heldFor_ = 0.0f;
    // The press became a long press, and its release is no tap.
    bool held_ = false;
};

}  // namespace voxtrench
