/*
 * Turns window events into presses and scrolling in canvas units, with y running upwards. A
 * pointer press is remembered in downAt_ and ends either as a tap on release or, once it has
 * wandered too far, as a drag that scrolls. Taps and key presses meet in the same place: the
 * overlay is asked first, and only then is a press at a canvas point posted to the runtime. Keys
 * find their button on screen and press it at a point that is not covered, so they cannot reach
 * what a finger could not. SetWindowHeight has to be kept current, because the conversion of
 * window pixels depends on it.
 */
#include "app/DesktopInput.hpp"

#include <GLFW/glfw3.h>

#include <glm/geometric.hpp>

#include "app/KeyBindings.hpp"
#include "backends/gles/Utf8.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PointerDispatcher.hpp"
#include "engine/ui/RectLayout.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine/ui/TextInputField.hpp"
#include "records/GameRecordCanvas/GameRecordCanvasEvent.hpp"
#include "services/RankingSceneManager.hpp"
#include "ui/GameReviewCanvas/GameReviewCanvasEvent.hpp"
#include "ui/GameUIEvent.hpp"
#include "ui/InformationCanvas/InformationCanvasEvent.hpp"
#include "ui/ShowRuleCanvas/ShowRuleCanvasEvent.hpp"

namespace voxtrench {
namespace {

// Canvas units a press may wander and still be a tap.
constexpr float kTapSlop = 24.0f;
// Canvas units scrolled for one unit of the event's scroll value.
constexpr float kWheelStep = 120.0f;

// Returns the first node, in scene order, whose T component holds `value` in `field` and which is
// active along with its parents; null when there is none.
template <class T, class E>
const engine::Node* Shown(const engine::Runtime& runtime, E T::*field, E value) {
    for (const auto& scene : runtime.Scenes()) {
        for (T* event : scene->FindComponents<T>()) {
            if (event->*field == value && event->GetNode().ActiveInHierarchy()) return &event->GetNode();
        }
    }
    return nullptr;
}

// The close button of whatever overlay panel is open, the top-most first.
const engine::Node* OpenPanelCloser(const engine::Runtime& runtime) {
    using Record = GameRecordCanvas::GameRecordCanvasEvent;
    using Review = GameReviewCanvas::GameReviewCanvasEvent;
    using Rule = ShowRuleCanvas::ShowRuleCanvasEvent;
    using Info = InformationCanvas::InformationCanvasEvent;
    if (auto* ranking = runtime.FindComponent<RankingSceneManager>();
        ranking && ranking->closeButton && ranking->closeButton->GetNode().ActiveInHierarchy()) {
        return &ranking->closeButton->GetNode();
    }
    // The order of this list is the priority: the cancel button of the delete question comes
    // before the background of the record panel. All five lookups run before the first one is
    // tested.
    for (const engine::Node* node :
         {Shown(runtime, &Record::gameRecordCanvasButton, GameRecordCanvasButton::DELETE_CANCEL),
          Shown(runtime, &Record::gameRecordCanvasButton, GameRecordCanvasButton::BACKGROUND),
          Shown(runtime, &Review::gameReviewCanvasButton, GameReviewCanvasButton::BACKGROUND),
          Shown(runtime, &Rule::showRuleCanvasButton, ShowRuleCanvasButton::BACKGROUND),
          Shown(runtime, &Info::informationCanvasButton, InformationCanvasButton::BACKGROUND)}) {
        if (node) return node;
    }
    return nullptr;
}

}  // namespace

glm::vec2 DesktopInput::CanvasSize() const {
    for (const auto& scene : runtime_.Scenes()) {
        for (const engine::Canvas* canvas : scene->FindComponents<engine::Canvas>())
            return canvas->size;
    }
    // With no canvas loaded the conversion still needs a size, so a portrait one stands in.
    return {1080.0f, 1920.0f};
}

// Flips y, takes off the viewport's offset and scales to the canvas. With a 1080x1920 canvas, a
// window 960 high and a viewport of 540x960 at 0,0, pixel (270, 240) is 720 from the bottom and
// becomes (540, 1440). The viewport's width and height are divisors, so they must not be zero.
glm::vec2 DesktopInput::ToCanvas(glm::vec2 pixel, Viewport viewport, int windowHeight) const {
    const glm::vec2 size = CanvasSize();
    const float fromBottom = static_cast<float>(windowHeight) - pixel.y;
    return {(pixel.x - static_cast<float>(viewport.x)) / static_cast<float>(viewport.width) * size.x,
            (fromBottom - static_cast<float>(viewport.y)) / static_cast<float>(viewport.height) * size.y};
}

void DesktopInput::Handle(const InputEvent& event, Viewport viewport) {
    const glm::vec2 point = ToCanvas(event.position, viewport, windowHeight_);
    switch (event.kind) {
        case InputEvent::Kind::PointerDown:
            downAt_ = lastAt_ = point;
            dragging_ = false;
            break;
        case InputEvent::Kind::PointerMove:
            // Moves without a press before them are ignored; Drag relies on this when it reads
            // downAt_.
            if (downAt_) Drag(point);
            break;
        case InputEvent::Kind::PointerUp:
            // The tap goes to where the press began, not to where it was released, which may be up
            // to kTapSlop away.
            if (downAt_ && !dragging_) Tap(*downAt_);
            downAt_.reset();
            break;
        case InputEvent::Kind::Scroll:
            // The sign is turned round because a positive ScrollBy shows what lies below, as in
            // Drag.
            if (auto* view = ScrollViewAt(point)) view->ScrollBy(-event.scroll * kWheelStep);
            break;
        case InputEvent::Kind::Key:
            Key(event.key, event.mods);
            break;
        case InputEvent::Kind::Character:
            if (auto* field = FocusedField()) field->Type(EncodeUtf8(event.character));
            break;
    }
}

void DesktopInput::Drag(glm::vec2 point) {
    // Once set, dragging_ stays set until the next press, so coming back to the start does not
    // make it a tap again.
    if (!dragging_ && glm::distance(point, *downAt_) > kTapSlop) dragging_ = true;
    if (dragging_) {
        // Dragging the list up shows what lies below.
        if (auto* view = ScrollViewAt(*downAt_)) view->ScrollBy(point.y - lastAt_.y);
    }
    // Updated below the slop as well, so the list does not jump when a drag begins: with moves to
    // 10, 20 and 30 units, only the third scrolls, and by 10.
    lastAt_ = point;
}

// A tap the overlay takes leaves the focus as it was. One that lands on a text field is spent on
// the focus and presses nothing.
void DesktopInput::Tap(glm::vec2 point) {
    if (overlay_ && overlay_(point)) return;
    if (Focus(point)) return;
    runtime_.Post([this, point] { engine::PointerDispatcher::Press(runtime_, point); });
}

// A tap on a text field gives it the focus; any other tap takes the focus away.
bool DesktopInput::Focus(glm::vec2 point) {
    bool focused = false;
    for (const auto& scene : runtime_.Scenes()) {
        for (engine::TextInputField* field : scene->FindComponents<engine::TextInputField>()) {
            const auto* layout = field->GetNode().GetComponent<engine::RectLayout>();
            const bool hit = field->GetNode().ActiveInHierarchy() && layout && layout->WorldRect().Contains(point);
            // Every field is written, with no early exit, since this is also what takes the focus
            // from the others.
            field->focused = hit;
            focused = focused || hit;
        }
    }
    return focused;
}

engine::TextInputField* DesktopInput::FocusedField() const {
    for (const auto& scene : runtime_.Scenes()) {
        for (engine::TextInputField* field : scene->FindComponents<engine::TextInputField>()) {
            if (field->focused && field->GetNode().ActiveInHierarchy()) return field;
        }
    }
    return nullptr;
}

engine::ScrollView* DesktopInput::ScrollViewAt(glm::vec2 point) const {
    engine::ScrollView* found = nullptr;
    for (const auto& scene : runtime_.Scenes()) {
        for (engine::ScrollView* view : scene->FindComponents<engine::ScrollView>()) {
            const auto* layout = view->GetNode().GetComponent<engine::RectLayout>();
            // The search goes on after a hit, so of overlapping views the last one in scene order
            // wins.
            if (view->GetNode().ActiveInHierarchy() && layout && layout->WorldRect().Contains(point)) found = view;
        }
    }
    return found;
}

void DesktopInput::Key(int key, int mods) {
    // While a field has the focus it swallows every key, so that typing a letter does not also
    // press the button bound to it. Enter and Escape only give up the focus.
    if (auto* field = FocusedField()) {
        if (key == GLFW_KEY_BACKSPACE) field->Backspace();
        if (key == GLFW_KEY_ENTER || key == GLFW_KEY_KP_ENTER || key == GLFW_KEY_ESCAPE) field->focused = false;
        return;
    }
    const KeyAction action = ActionForKey(key, mods);
    // If no panel can be closed, the key falls through to its ordinary buttons.
    if (action.closesPanel && PressShown(OpenPanelCloser(runtime_))) return;
    for (const GameUIButton button : action.buttons) {
        if (PressShown(Shown(runtime_, &GameUI::GameUIEvent::gameUIButton, button))) return;
    }
}

// A key presses where a finger would: on a part of the button that nothing covers, its centre
// first. A button covered all over (a panel's background behind its window is covered only in
// the middle) is not pressed.
bool DesktopInput::PressShown(const engine::Node* node) {
    const auto* layout = node ? node->GetComponent<engine::RectLayout>() : nullptr;
    if (layout == nullptr) return false;
    const std::optional<glm::vec2> point = UncoveredPoint(*node, layout->WorldRect());
    if (!point) return false;
    // A press the overlay took still counts as done, which stops Key from trying the next button.
    if (overlay_ && overlay_(*point)) return true;
    runtime_.Post([this, at = *point] { engine::PointerDispatcher::Press(runtime_, at); });
    return true;
}

// Tries the centre, then the centres of a 9 by 9 grid of cells, from the top row down and left to
// right. For a 90x90 rectangle at 0,0 the first grid point is (5, 85).
std::optional<glm::vec2> DesktopInput::UncoveredPoint(const engine::Node& node, const engine::Rect& rect) const {
    constexpr int kSteps = 8;
    auto lands = [&](glm::vec2 point) {
        const engine::Image* image = engine::PointerDispatcher::HitTest(runtime_, point);
        // The image hit may belong to a child, such as a label on the button, so its parents are
        // climbed until `node` turns up.
        for (const engine::Node* up = image ? &image->GetNode() : nullptr; up; up = up->Parent()) {
            if (up == &node) return true;
        }
        return false;
    };
    if (lands(rect.Centre())) return rect.Centre();
    for (int row = 0; row <= kSteps; ++row) {
        for (int column = 0; column <= kSteps; ++column) {
            const glm::vec2 point{rect.x + rect.width * (0.5f + static_cast<float>(column)) / (kSteps + 1),
                                  rect.y + rect.height * (0.5f + static_cast<float>(kSteps - row)) / (kSteps + 1)};
            if (lands(point)) return point;
        }
    }
    return std::nullopt;
}

}  // namespace voxtrench
