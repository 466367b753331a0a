/*
 * Builds the node tree of the ranking screen and hands its parts to the RankingSceneManager, which
 * works the screen from then on. BuildRankingScene first makes the canvas and a shade, then the
 * manager, and only then the header, buttons, list and row templates, because the binding
 * functions write into the manager and their handlers refer to it. The small helpers at the top
 * place nodes and add labels, images and buttons in one common look. The texts that change start
 * empty, and the rows exist only as inactive templates.
 */
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectLayout.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine/ui/TextInputField.hpp"
#include "engine/ui/TextLabel.hpp"
#include "scene/Builders.hpp"
#include "scene/CanvasShape.hpp"
#include "services/PlayerName.hpp"
#include "services/RankingNode.hpp"
#include "services/RankingSceneManager.hpp"

namespace voxtrench {
namespace {

// Above every canvas of the game scene, which stays visible beneath.
constexpr int kRankingSortOrder = 100;
// Shared by the row templates and the cells of the record row, so that a record and a message take
// up the same height in the list.
constexpr float kRowHeight = 96.0f;

// The alpha of 0.85 lets 15 percent of the game scene's colour through.
const glm::vec4 kShade{0.0f, 0.0f, 0.0f, 0.85f};
const glm::vec4 kPanel{0.12f, 0.14f, 0.18f, 1.0f};
const glm::vec4 kField{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kAccent{0.0f, 0.45f, 0.70f, 1.0f};
const glm::vec4 kText{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kFieldText{0.1f, 0.1f, 0.1f, 1.0f};
const glm::vec4 kPlaceholderText{0.5f, 0.5f, 0.5f, 1.0f};

// Position and size are in canvas pixels, the position being that of the node's centre relative to
// its parent's centre, with y pointing up.
engine::Node& Placed(engine::Scene& scene, const char* name, engine::Node& parent, glm::vec2 position, glm::vec2 size) {
    engine::Node& node = scene.CreateNode(name, &parent);
    engine::RectLayout::Centered(node.AddComponent<engine::RectLayout>(), position, size);
    return node;
}

// Adds no layout of its own, so the node passed in must already have been placed or stretched.
engine::TextLabel& AddLabel(engine::Node& node, std::string text, float fontSize, glm::vec4 color = kText,
                            engine::TextAlignment alignment = engine::TextAlignment::Center) {
    auto& label = node.AddComponent<engine::TextLabel>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = color;
    label.alignment = alignment;
    return label;
}

engine::TextLabel& Label(engine::Scene& scene, const char* name, engine::Node& parent, glm::vec2 position,
                         glm::vec2 size, std::string text, float fontSize) {
    return AddLabel(Placed(scene, name, parent, position, size), std::move(text), fontSize);
}

// A label filling its parent, for the text on buttons and rows.
engine::TextLabel& InnerLabel(engine::Scene& scene, const char* name, engine::Node& parent, std::string text,
                              float fontSize, glm::vec4 color = kText) {
    engine::Node& node = scene.CreateNode(name, &parent);
    engine::RectLayout::Stretched(node.AddComponent<engine::RectLayout>());
    return AddLabel(node, std::move(text), fontSize, color);
}

engine::Image& AddImage(engine::Node& node, glm::vec4 color, bool acceptsTouches) {
    auto& image = node.AddComponent<engine::Image>();
    image.color = color;
    image.acceptsTouches = acceptsTouches;
    return image;
}

// The button comes back without a handler; the caller adds one to onClick.
engine::Button& TextButton(engine::Scene& scene, const char* name, engine::Node& parent, glm::vec2 position,
                           std::string text) {
    // 45 CSS pixels high on a phone 360 pixels wide, more than a fingertip needs.
    engine::Node& node = Placed(scene, name, parent, position, {360.0f, 136.0f});
    AddImage(node, kAccent, true).cornerRadius = 24.0f;
    InnerLabel(scene, "Text", node, std::move(text), 48.0f);
    return node.AddComponent<engine::Button>();
}

// One node carries the image, the field and the button, so a press anywhere on the box focuses the
// field. PanelStack relies on this when it offers the node as the ranking's NAME button.
engine::TextInputField& NameField(engine::Scene& scene, engine::Node& parent) {
    engine::Node& node = Placed(scene, "NameInputField", parent, {-200.0f, 330.0f}, {560.0f, 120.0f});
    AddImage(node, kField, true).cornerRadius = 12.0f;
    auto& field = node.AddComponent<engine::TextInputField>();
    // Both limits are needed, since a character can take more than one byte: a short name may
    // still be too long in bytes.
    field.characterLimit = PlayerName::kCharacterLimit;
    field.byteLimit = PlayerName::kByteLimit;
    field.textLabel = &InnerLabel(scene, "Text", node, "", 48.0f, kFieldText);
    field.placeholder = &InnerLabel(scene, "Placeholder", node, "ENTER YOUR NAME", 40.0f, kPlaceholderText);
    // The handler keeps a reference to the field, which sits on the same node as the button that
    // calls it.
    node.AddComponent<engine::Button>().onClick.push_back([&field] { field.focused = true; });
    return field;
}

// A list row of the given text, kept under the inactive templates node and copied into the list.
engine::Node& MessageRow(engine::Scene& scene, const char* name, engine::Node& templates, std::string text) {
    // The row gets no RankingNode component, and it is by this absence that the ranking's dump
    // recognises a message.
    engine::Node& row = Placed(scene, name, templates, {0.0f, 0.0f}, {0.0f, kRowHeight});
    InnerLabel(scene, "Text", row, std::move(text), 44.0f);
    return row;
}

engine::Node& RankingRow(engine::Scene& scene, engine::Node& templates) {
    engine::Node& row = Placed(scene, "RankingNode", templates, {0.0f, 0.0f}, {0.0f, kRowHeight});
    auto& node = row.AddComponent<RankingNode>();
    // Makes an empty cell as a child of the row and returns its label for the RankingNode to point
    // at.
    auto column = [&](const char* name, float x, float width, engine::TextAlignment alignment) {
        engine::Node& cell = Placed(scene, name, row, {x, 0.0f}, {width, kRowHeight});
        return &AddLabel(cell, "", 44.0f, kText, alignment);
    };
    // The numbers and scores are aligned right so that their last digits line up, the names left.
    // The outer columns run from -480 to -360 and from 190 to 490, which keeps them within the
    // list's half width of 500.
    node.NoText = column("NoText", -420.0f, 120.0f, engine::TextAlignment::Right);
    node.NameText = column("NameText", -40.0f, 560.0f, engine::TextAlignment::Left);
    node.ScoreText = column("ScoreText", 340.0f, 300.0f, engine::TextAlignment::Right);
    return row;
}

// Returns the content node, not the view: the rows belong under the content, and the ranking's
// dump reads them from there.
engine::Node& RankingList(engine::Scene& scene, engine::Node& parent) {
    engine::Node& view = Placed(scene, "ScrollView", parent, {0.0f, -400.0f}, {1000.0f, 1000.0f});
    AddImage(view, kPanel, true);
    auto& scroll = view.AddComponent<engine::ScrollView>();
    engine::Node& content = scene.CreateNode("Content", &view);
    content.AddComponent<engine::RectLayout>().sizeDelta = {0.0f, 0.0f};
    content.AddComponent<engine::VerticalLayout>().padding = 12.0f;
    scroll.content = &content;
    return content;
}

void BindTemplates(engine::Scene& scene, engine::Node& canvas, RankingSceneManager& manager) {
    engine::Node& templates = scene.CreateNode("Templates", &canvas);
    // Hiding the parent hides every template at once and also keeps their words out of the lines
    // gathered for a screen reader, where "LOADING..." and "NO RECORDS YET" would otherwise both
    // appear.
    templates.SetActive(false);
    manager.rankingNodeTemplate = &RankingRow(scene, templates);
    manager.readingNodeTemplate = &MessageRow(scene, "ReadingNode", templates, "LOADING...");
    manager.notFoundNodeTemplate = &MessageRow(scene, "NotFoundNode", templates, "NO RECORDS YET");
    manager.unavailableNodeTemplate = &MessageRow(scene, "UnavailableNode", templates, "RANKING UNAVAILABLE");
}

// The two titles never change, so their labels are not kept. The caption and the two times start
// empty and are handed to the manager, each time sitting 80 pixels below its title.
void BindHeader(engine::Scene& scene, engine::Node& canvas, RankingSceneManager& manager) {
    manager.captionLabel = &Label(scene, "CaptionLabel", canvas, {0.0f, 820.0f}, {1000.0f, 100.0f}, "", 64.0f);
    Label(scene, "ScoreTitle", canvas, {-250.0f, 700.0f}, {460.0f, 60.0f}, "YOUR TIME", 40.0f);
    manager.scoreLabel = &Label(scene, "ScoreLabel", canvas, {-250.0f, 620.0f}, {460.0f, 90.0f}, "", 60.0f);
    Label(scene, "HighScoreTitle", canvas, {250.0f, 700.0f}, {460.0f, 60.0f}, "BEST TIME", 40.0f);
    manager.highScoreLabel = &Label(scene, "HighScoreLabel", canvas, {250.0f, 620.0f}, {460.0f, 90.0f}, "", 60.0f);
    manager.nameInputField = &NameField(scene, canvas);
}

void BindButtons(engine::Scene& scene, engine::Node& canvas, RankingSceneManager& manager) {
    manager.sendScoreButton = &TextButton(scene, "SendScoreButton", canvas, {300.0f, 330.0f}, "SEND");
    // The handlers hold the manager by reference, so it must exist before this function runs and
    // last as long as the buttons; all of them belong to the same scene.
    manager.sendScoreButton->onClick.push_back([&manager] { manager.SendScore(); });
    // At 136 pixels high and centred on 190, the button spans 122 to 258. That leaves 4 pixels to
    // SEND above, which starts at 262, and 22 to the list below, which ends at 100, so moving any
    // of the three means checking the others.
    manager.closeButton = &TextButton(scene, "CloseButton", canvas, {0.0f, 190.0f}, "CLOSE");
    manager.closeButton->onClick.push_back([&manager] { manager.OnCloseButtonClick(); });
}

}  // namespace

void BuildRankingScene(engine::Scene& scene, Platform& platform) {
    engine::Node& canvas = scene.CreateNode("RankingCanvas");
    auto& canvasComponent = canvas.AddComponent<engine::Canvas>();
    canvasComponent.sortOrder = kRankingSortOrder;
    // The size is worked out from the display once, when the scene is built.
    canvasComponent.size = PortraitCanvasSize(platform.display);
    // The shade takes every press that misses the screen's controls, so none reaches the game.
    engine::Node& shade = scene.CreateNode("Shade", &canvas);
    engine::RectLayout::Stretched(shade.AddComponent<engine::RectLayout>());
    AddImage(shade, kShade, true);

    engine::Node& managerNode = scene.CreateNode("RankingSceneManager");
    auto& manager = managerNode.AddComponent<RankingSceneManager>();
    // The manager keeps pointers into the platform, so the platform must outlive the scene.
    manager.preferences = &platform.preferences;
    manager.objectStore = &platform.objectStore;
    BindHeader(scene, canvas, manager);
    BindButtons(scene, canvas, manager);
    manager.scrollViewContent = &RankingList(scene, canvas);
    BindTemplates(scene, canvas, manager);
}

}  // namespace voxtrench
