#include "app/session/KeyFocus.hpp"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "app/session/CanvasSize.hpp"
#include "app/session/PressPoint.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PointerDispatcher.hpp"
#include "engine/ui/RectLayout.hpp"
#include "engine/ui/TextInputField.hpp"

namespace voxtrench {
namespace {

// Elements whose tops fall in one band this high, in canvas units, read as one row.
constexpr float kRowHeight = 16.0f;
constexpr float kBackdropShare = 0.9f;

bool Within(const engine::Node* node, const engine::Node& root) {
    for (; node; node = node->Parent()) {
        if (node == &root) return true;
    }
    return false;
}

// A tap on the field's middle lands on the field, not on something over it.
bool FieldReachable(const engine::Runtime& runtime, const engine::TextInputField& field) {
    const auto* layout = field.GetNode().GetComponent<engine::RectLayout>();
    if (!layout) return false;
    const engine::Image* image = engine::PointerDispatcher::HitTest(runtime, layout->WorldRect().Centre());
    return image && Within(&image->GetNode(), field.GetNode());
}

// Whether a finger could press the element or type into it now.
bool Reachable(const engine::Runtime& runtime, const engine::Node& node) {
    if (!node.ActiveInHierarchy()) return false;
    const auto* button = node.GetComponent<engine::Button>();
    if (button && button->interactable && PressPoint(runtime, node)) return true;
    const auto* field = node.GetComponent<engine::TextInputField>();
    return field && FieldReachable(runtime, *field);
}

// Every button and text field of the scenes, each node once.
std::vector<engine::Node*> Candidates(const engine::Runtime& runtime) {
    std::vector<engine::Node*> nodes;
    for (const auto& scene : runtime.Scenes()) {
        for (engine::Button* button : scene->FindComponents<engine::Button>())
            nodes.push_back(&button->GetNode());
        for (engine::TextInputField* field : scene->FindComponents<engine::TextInputField>()) {
            if (!field->GetNode().GetComponent<engine::Button>()) nodes.push_back(&field->GetNode());
        }
    }
    return nodes;
}

bool Focused(const engine::Node& node) {
    const auto* button = node.GetComponent<engine::Button>();
    const auto* field = node.GetComponent<engine::TextInputField>();
    return (button && button->focused) || (field && field->focused);
}

void Focus(engine::Node& node) {
    if (auto* button = node.GetComponent<engine::Button>()) button->focused = true;
    if (auto* field = node.GetComponent<engine::TextInputField>()) field->focused = true;
}

// A button as large as the screen, the tap beside everything else (start, back, close), comes
// after the buttons it lies under.
bool IsBackdrop(const engine::Rect& rect, glm::vec2 canvas) {
    return rect.width >= canvas.x * kBackdropShare && rect.height >= canvas.y * kBackdropShare;
}

// Rows from the top down, then left to right; a row is where the middles lie, so a button a little
// taller than the field beside it still reads after it.
std::tuple<bool, float, float> ReadingPlace(const engine::Node* node, glm::vec2 canvas) {
    const engine::Rect rect = node->GetComponent<engine::RectLayout>()->WorldRect();
    return {IsBackdrop(rect, canvas), -std::round((rect.y + rect.height * 0.5f) / kRowHeight), rect.x};
}

}  // namespace

std::vector<engine::Node*> FocusOrder(const engine::Runtime& runtime) {
    std::vector<engine::Node*> order;
    for (engine::Node* node : Candidates(runtime)) {
        if (Reachable(runtime, *node)) order.push_back(node);
    }
    const glm::vec2 canvas = CanvasSize(runtime);
    std::stable_sort(order.begin(), order.end(), [canvas](const engine::Node* a, const engine::Node* b) {
        return ReadingPlace(a, canvas) < ReadingPlace(b, canvas);
    });
    return order;
}

// Asked at every frame, so only the focused element's place is looked at.
engine::Node* FocusedNode(const engine::Runtime& runtime) {
    for (engine::Node* node : Candidates(runtime)) {
        if (Focused(*node) && Reachable(runtime, *node)) return node;
    }
    return nullptr;
}

engine::Node* MoveFocus(engine::Runtime& runtime, bool backwards) {
    const std::vector<engine::Node*> order = FocusOrder(runtime);
    const auto at = std::find_if(order.begin(), order.end(), [](const engine::Node* node) { return Focused(*node); });
    ClearFocus(runtime);
    if (order.empty()) return nullptr;
    const auto count = static_cast<std::ptrdiff_t>(order.size());
    std::ptrdiff_t next = backwards ? count - 1 : 0;
    if (at != order.end()) next = ((at - order.begin()) + (backwards ? count - 1 : 1)) % count;
    Focus(*order[static_cast<std::size_t>(next)]);
    return order[static_cast<std::size_t>(next)];
}

void ClearFocus(engine::Runtime& runtime) {
    for (const auto& scene : runtime.Scenes()) {
        for (engine::Button* button : scene->FindComponents<engine::Button>())
            button->focused = false;
        for (engine::TextInputField* field : scene->FindComponents<engine::TextInputField>())
            field->focused = false;
    }
}

}  // namespace voxtrench
