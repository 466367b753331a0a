/*
 * Maps window events to canvas points and turns them into taps, drags, holds, scrolling, typing
 * and button presses. Handle starts, moves and ends a press, while Advance adds up its time;
 * downAt_, dragging_, held_ and heldFor_ carry it from frame to frame, and it ends as a tap, a
 * drag or a hold, not as two of them. What is meant for the game goes through Runtime::Post, after
 * the overlay has had the chance to claim a tap or a button press. Keys go to a focused text field
 * first, then to focus, scrolling and the key bindings.
 */
#include "app/session/InputLayer.hpp"

#include <algorithm>
#include <glm/geometric.hpp>

#include "app/session/CanvasSize.hpp"
#include "app/session/KeyBindings.hpp"
#include "app/session/KeyFocus.hpp"
#include "app/session/PressPoint.hpp"
#include "engine/Utf8.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/PointerDispatcher.hpp"
#include "engine/ui/RectLayout.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine/ui/TextInputField.hpp"
#include "engine/ui/WorldTouch.hpp"
#include "scene/PanelStack.hpp"
#include "ui/GameUIEvent.hpp"
#include "ui/LayerMap/LayerMapPainter.hpp"
#include "ui/ShownButton.hpp"

namespace voxtrench {
namespace {

// Canvas units a press may wander and still be a tap.
constexpr float kTapSlop = 24.0f;
// Canvas units scrolled for one unit of the wheel or one press of an arrow key.
constexpr float kWheelStep = 120.0f;

// The way out of the top-most panel that shows one.
const engine::Node* OpenPanelCloser(const engine::Runtime& runtime) {
    for (const Panel* panel : PanelStack()) {
        if (const engine::Node* closer = panel->Closer(runtime)) return closer;
    }
    return nullptr;
}

// The layer map's switch, when it is on screen.
const engine::Node* LayerMapSwitch(const engine::Runtime& runtime) {
    const auto* map = runtime.FindComponent<LayerMap::LayerMapPainter>();
    // A null result is fine for the caller, since Press answers false to it.
    return map != nullptr && map->switchButton->ActiveInHierarchy() ? map->switchButton : nullptr;
}

// With a panel open, Up and Down scroll what it shows by a wheel's step and the Page keys by most
// of the view, in place of the cursor buttons the panel covers.
std::optional<float> KeyScroll(Key key, float viewHeight) {
    // Negative moves towards the top. The Page keys keep a tenth of the view in sight: a view 500
    // high moves by 450. No value means the key does not scroll and is left to its binding.
    switch (key) {
        case Key::Up:
            return -kWheelStep;
        case Key::Down:
            return kWheelStep;
        case Key::PageUp:
            return -0.9f * viewHeight;
        case Key::PageDown:
            return 0.9f * viewHeight;
        default:
            return std::nullopt;
    }
}

}  // namespace

glm::vec2 InputLayer::ToCanvas(glm::vec2 pixel, CanvasPlacement placement) const {
    const glm::vec2 size = CanvasSize(runtime_);
    // Turns y over before the canvas offset is taken off. With a canvas of 400 by 300 placed at
    // (100, 50), 800 by 600 pixels in a window 700 high, pixel (500, 350) becomes (200, 150).
    // Nothing is clamped, so a pixel beside the canvas gives a point outside it.
    const float fromBottom = static_cast<float>(placement.windowHeight) - pixel.y;
    return {(pixel.x - static_cast<float>(placement.x)) / static_cast<float>(placement.width) * size.x,
            (fromBottom - static_cast<float>(placement.y)) / static_cast<float>(placement.height) * size.y};
}

void InputLayer::Handle(const InputEvent& event, CanvasPlacement placement) {
    const glm::vec2 point = ToCanvas(event.position, placement);
    switch (event.kind) {
        case InputEvent::Kind::PointerDown:
            if (event.secondary) {
                // Flags at once and leaves downAt_ alone, so a primary press already under way
                // goes on.
                PostHold(point);
                break;
            }
            downAt_ = lastAt_ = point;
            dragging_ = held_ = false;
            heldFor_ = 0.0f;
            break;
        case InputEvent::Kind::PointerMove:
            // Moves with no press under way are ignored.
            if (downAt_) Drag(point);
            break;
        case InputEvent::Kind::PointerUp:
            if (event.secondary) break;
            if (downAt_ && dragging_) {
                // The start is copied into the call because downAt_ is reset just below. The world
                // is looked up where the drag began, not where it ended.
                runtime_.Post([this, from = *downAt_, point] {
                    if (engine::WorldTouch* world = engine::PointerDispatcher::WorldAt(runtime_, from))
                        world->Drag(from, point);
                });
            } else if (downAt_ && !held_) {
                // Taps where the press began, so wandering within the slop cannot slide it onto a
                // neighbour.
                Tap(*downAt_);
            }
            downAt_.reset();
            break;
        case InputEvent::Kind::Scroll:
            // The sign is turned so that a positive scroll moves the view the way the Up key does.
            if (auto* view = ScrollViewAt(point)) view->ScrollBy(-event.scroll * kWheelStep);
            break;
        case InputEvent::Kind::Key:
            KeyDown(event.key, event.shift);
            break;
        case InputEvent::Kind::Character:
            if (auto* field = FocusedField()) field->Type(engine::EncodeUtf8(event.character));
            break;
    }
}

void InputLayer::Advance(float dt) {
    // A press that became a drag or a hold is no longer timed.
    if (!downAt_ || dragging_ || held_) return;
    heldFor_ += dt;
    // Over anything that is not the world held_ stays false, so a long press on a button still
    // taps on release. With steps of 0.25 s, the second one reaches 0.5 and passes the 0.4 limit.
    if (heldFor_ < kHoldSeconds || engine::PointerDispatcher::WorldAt(runtime_, *downAt_) == nullptr) return;
    // Keeps the next Advance from posting a second hold and the release from tapping.
    held_ = true;
    PostHold(*downAt_);
}

engine::Pace InputLayer::Demand() const {
    if (!downAt_ || dragging_ || held_) return {};
    // Still with a due time lets the loop sleep until the hold: after 0.25 s held, the frame is
    // due in about 0.15 s.
    return {engine::Motion::Still, std::max(0.0, static_cast<double>(kHoldSeconds - heldFor_))};
}

void InputLayer::PostHold(glm::vec2 point) {
    runtime_.Post([this, point] {
        if (engine::WorldTouch* world = engine::PointerDispatcher::WorldAt(runtime_, point)) world->Hold(point);
    });
}

void InputLayer::Drag(glm::vec2 point) {
    // Needs a press under way, as Handle checks. Once set, the flag stays for the rest of the
    // press, even if the pointer comes back to its start.
    if (!dragging_ && glm::distance(point, *downAt_) > kTapSlop) dragging_ = true;
    if (dragging_) {
        // Dragging the list up shows what lies below.
        if (auto* view = ScrollViewAt(*downAt_)) view->ScrollBy(point.y - lastAt_.y);
    }
    // Kept up to date within the slop too, so the list does not jump: moving y from 100 to 110 to
    // 130 scrolls by 20, not 30.
    lastAt_ = point;
}

void InputLayer::Tap(glm::vec2 point) {
    // A finger or a mouse at work needs no ring.
    ClearFocus(runtime_);
    // The focus is already cleared here, so a tap the overlay claims also ends typing.
    if (overlay_ && overlay_(point)) return;
    if (Focus(point)) return;
    runtime_.Post([this, point] { engine::PointerDispatcher::Tap(runtime_, point); });
}

// A tap on a text field gives it the focus; any other tap takes the focus away.
bool InputLayer::Focus(glm::vec2 point) {
    // Goes through all the fields without stopping at a hit, because the ones missed must lose the
    // focus.
    bool focused = false;
    for (const auto& scene : runtime_.Scenes()) {
        for (engine::TextInputField* field : scene->FindComponents<engine::TextInputField>()) {
            const auto* layout = field->GetNode().GetComponent<engine::RectLayout>();
            const bool hit = field->GetNode().ActiveInHierarchy() && layout && layout->WorldRect().Contains(point);
            field->focused = hit;
            focused = focused || hit;
        }
    }
    return focused;
}

engine::TextInputField* InputLayer::FocusedField() const {
    for (const auto& scene : runtime_.Scenes()) {
        for (engine::TextInputField* field : scene->FindComponents<engine::TextInputField>()) {
            // A field that was hidden while focused gets no typing.
            if (field->focused && field->GetNode().ActiveInHierarchy()) return field;
        }
    }
    return nullptr;
}

engine::ScrollView* InputLayer::ScrollViewAt(glm::vec2 point) const {
    engine::ScrollView* found = nullptr;
    for (const auto& scene : runtime_.Scenes()) {
        for (engine::ScrollView* view : scene->FindComponents<engine::ScrollView>()) {
            const auto* layout = view->GetNode().GetComponent<engine::RectLayout>();
            // Does not stop at the first match: where views overlap, the last one found wins.
            if (view->GetNode().ActiveInHierarchy() && layout && layout->WorldRect().Contains(point)) found = view;
        }
    }
    return found;
}

// The scroll view on top, the last one shown, as in ScrollViewAt.
bool InputLayer::ScrollShownView(Key key) const {
    engine::ScrollView* shown = nullptr;
    for (const auto& scene : runtime_.Scenes()) {
        for (engine::ScrollView* view : scene->FindComponents<engine::ScrollView>()) {
            // The layout is required because its height is read below.
            if (view->GetNode().ActiveInHierarchy() && view->GetNode().GetComponent<engine::RectLayout>()) shown = view;
        }
    }
    if (shown == nullptr) return false;
    const auto pixels = KeyScroll(key, shown->GetNode().GetComponent<engine::RectLayout>()->WorldRect().height);
    if (pixels) shown->ScrollBy(*pixels);
    // True for a scrolling key, which keeps KeyDown from also pressing the button bound to it.
    return pixels.has_value();
}

// Tab walks the focus; Enter presses the focused button, or ends the typing in a field and goes
// on to what follows it; without a focus, Enter keeps its binding. Escape drops the focus.
void InputLayer::KeyDown(Key key, bool shift) {
    // Comes before the field check, so Tab can leave a text field.
    if (key == Key::Tab) {
        MoveFocus(runtime_, shift);
        return;
    }
    if (auto* field = FocusedField()) {
        if (key == Key::Backspace) field->Backspace();
        if (key == Key::Escape) field->focused = false;
        if (key == Key::Enter) MoveFocus(runtime_, false);
        // A focused field swallows the remaining keys, so typing a letter does not also press the
        // button bound to it.
        return;
    }
    if (key == Key::Enter) {
        // If there is no focused button to press, Enter falls through to its binding.
        if (const engine::Node* focused = FocusedNode(runtime_); focused && Press(focused)) return;
    }
    // Does not return, so the same Escape can go on to close a panel.
    if (key == Key::Escape) ClearFocus(runtime_);
    if (TopPanel(runtime_) != nullptr && ScrollShownView(key)) return;
    const KeyAction action = ActionForKey(key, shift);
    if (action.closesPanel && Press(OpenPanelCloser(runtime_))) return;
    if (action.switchesLayerMap && Press(LayerMapSwitch(runtime_))) return;
    // Tried in order until one can be pressed; a button that is missing or covered all over makes
    // Press false and the next gets its turn.
    for (const GameUIButton button : action.buttons) {
        if (Press(ShownButton(runtime_, &GameUI::GameUIEvent::gameUIButton, button))) return;
    }
}

bool InputLayer::Press(const engine::Node* button) {
    const std::optional<glm::vec2> point = button ? PressPoint(runtime_, *button) : std::nullopt;
    if (!point) return false;
    // A press claimed by the overlay counts as done, so the caller does not try another button.
    if (overlay_ && overlay_(*point)) return true;
    runtime_.Post([this, at = *point] { engine::PointerDispatcher::Press(runtime_, at); });
    return true;
}

}  // namespace voxtrench
