/*
 * Builds the nodes that overlay panels share and returns what the caller wires up next: the node
 * itself for a panel or window, the component for a label or button. Pieces with a fixed place go
 * through Placed, which gives them a centred layout, while a panel and its backdrop stretch over
 * their parents. A caller makes the panel first, then a window inside it, then labels and buttons
 * inside the window. Backdrop finds its button again by the name Panel gave it, so both rely on
 * kBackdropName.
 */
#include "scene/PanelWidgets.hpp"

#include "engine/ui/Image.hpp"
#include "engine/ui/PanelGroup.hpp"
#include "engine/ui/RectLayout.hpp"

namespace voxtrench {
namespace {

constexpr glm::vec4 kBackdropColor{0.0f, 0.0f, 0.0f, 0.75f};
constexpr glm::vec4 kWindowColor{0.11f, 0.13f, 0.19f, 0.97f};
constexpr float kCornerRadius = 28.0f;
constexpr const char* kBackdropName = "PanelBackground";

engine::Node& Placed(engine::Scene& scene, engine::Node& parent, std::string name, glm::vec2 position, glm::vec2 size) {
    engine::Node& node = scene.CreateNode(std::move(name), &parent);
    engine::RectLayout::Centered(node.AddComponent<engine::RectLayout>(), position, size);
    return node;
}

}  // namespace

engine::Node& PanelWidgets::Panel(engine::Scene& scene, engine::Node& canvas, std::string name) {
    engine::Node& panel = scene.CreateNode(std::move(name), &canvas);
    engine::RectLayout::Stretched(panel.AddComponent<engine::RectLayout>());
    panel.AddComponent<engine::PanelGroup>();
    // The lowest element of the panel, so that it gets only the presses nothing else takes.
    engine::Node& backdrop = scene.CreateNode(kBackdropName, &panel);
    engine::RectLayout::Stretched(backdrop.AddComponent<engine::RectLayout>());
    backdrop.AddComponent<engine::Image>().color = kBackdropColor;
    backdrop.AddComponent<engine::Button>();
    // At the top, clear of the banner at the foot and of the windows.
    auto& hint = Label(scene, panel, "CloseHint", "TAP OUTSIDE TO CLOSE", {}, {900.0f, 60.0f}, 32.0f);
    // Label has laid the hint out about the panel's centre. With both anchors at (0.5, 1) the
    // position counts from the middle of the top edge instead, so -70 keeps it 70 pixels below
    // that edge whatever the canvas height.
    auto& layout = *hint.GetNode().GetComponent<engine::RectLayout>();
    layout.anchorMin = layout.anchorMax = {0.5f, 1.0f};
    layout.anchoredPosition = {0.0f, -70.0f};
    return panel;
}

// Works only on a node made by Panel: neither the lookup nor the component is checked before it is
// dereferenced.
engine::Button& PanelWidgets::Backdrop(const engine::Node& panel) {
    return *panel.Find(kBackdropName)->GetComponent<engine::Button>();
}

engine::Node& PanelWidgets::Window(engine::Scene& scene, engine::Node& panel, glm::vec2 position, glm::vec2 size) {
    engine::Node& window = Placed(scene, panel, "Window", position, size);
    auto& image = window.AddComponent<engine::Image>();
    image.color = kWindowColor;
    image.cornerRadius = kCornerRadius;
    return window;
}

engine::TextLabel& PanelWidgets::Label(engine::Scene& scene, engine::Node& parent, std::string name, std::string text,
                                       glm::vec2 position, glm::vec2 size, float fontSize) {
    auto& label = Placed(scene, parent, std::move(name), position, size).AddComponent<engine::TextLabel>();
    label.text = std::move(text);
    label.color = kTextColor;
    label.fontSize = fontSize;
    return label;
}

engine::Button& PanelWidgets::FlatButton(engine::Scene& scene, engine::Node& parent, std::string name,
                                         std::string caption, glm::vec2 position, glm::vec2 size, glm::vec4 color) {
    engine::Node& node = Placed(scene, parent, std::move(name), position, size);
    auto& image = node.AddComponent<engine::Image>();
    image.color = color;
    image.cornerRadius = kCornerRadius;
    // The caption takes the button's own size at offset zero, so it is centred over the whole
    // face.
    Label(scene, node, "Caption", std::move(caption), {0.0f, 0.0f}, size, 40.0f);
    return node.AddComponent<engine::Button>();
}

}  // namespace voxtrench
