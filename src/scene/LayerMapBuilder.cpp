/*
 * Builds the flat map of one layer of the cube: a square grid of slots with a band above and below
 * it and a ring for the cursor. The painter receives pointers to these nodes, while taps on the
 * slots and on the switch go to the facade. The canvas, its safe area and the switch must exist
 * already, and so must the cube's cells, the camera and the asset store, because they are looked
 * up here and used at once.
 */
#include <string>

#include "engine/render/AssetStore.hpp"
#include "engine/render/Renderers.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectLayout.hpp"
#include "engine/ui/TextLabel.hpp"
#include "presentation/MineFieldMaterialSetter.hpp"
#include "scene/Builders.hpp"
#include "scene/StageSprites.hpp"
#include "scene/UISpriteSheet.hpp"
#include "ui/LayerMap/LayerMapFacade.hpp"
#include "ui/LayerMap/LayerMapPainter.hpp"

namespace voxtrench {
namespace {

using engine::Node;
using glm::vec2;
using glm::vec4;

// Where the map stands: anchored at the top right of the safe area, beside the cube and clear of
// every button. The one value to change when the stage is framed anew.
struct MapArea {
    vec2 anchor;
    vec2 centre;
    float gridSpan;
};
// The map covers 45 to 375 units from the right edge. With its bands it is 422 high, so it begins
// 660 - 211 = 449 below the top, 59 under the level band that ends at 390.
constexpr MapArea kLayerMapArea{{1.0f, 1.0f}, {-210.0f, -660.0f}, 330.0f};

// The largest cube's layer.
constexpr int kMaxSlots = 5 * 5;
constexpr float kBandHeight = 40.0f;
constexpr float kBandGap = 6.0f;
constexpr vec4 kRingColor{1.0f, 0.84f, 0.0f, 1.0f};
constexpr vec4 kRingRimColor{0.08f, 0.08f, 0.1f, 1.0f};
constexpr vec4 kOutlineColor{0.08f, 0.08f, 0.1f, 1.0f};

Node& Child(Node& parent, std::string name, vec2 position, vec2 size) {
    Node& node = parent.GetScene().CreateNode(std::move(name), &parent);
    engine::RectLayout::Centered(node.AddComponent<engine::RectLayout>(), position, size);
    return node;
}

Node& Stretched(Node& parent, std::string name, float inset = 0.0f) {
    Node& node = parent.GetScene().CreateNode(std::move(name), &parent);
    engine::RectLayout::Stretched(node.AddComponent<engine::RectLayout>(), inset);
    return node;
}

engine::TextLabel& Text(Node& node, vec4 color) {
    auto& label = node.AddComponent<engine::TextLabel>();
    label.color = color;
    return label;
}

// The sprite may be null, as for the bands, which are plain rounded rectangles.
engine::Image& Picture(Node& node, const engine::Sprite* sprite, vec4 color) {
    auto& image = node.AddComponent<engine::Image>();
    image.sprite = sprite;
    image.color = color;
    image.acceptsTouches = false;
    return image;
}

LayerMap::LayerMapPainter::Slot BuildSlot(Node& grid, int index, const engine::Sprite& flag,
                                          LayerMap::LayerMapFacade& facade) {
    LayerMap::LayerMapPainter::Slot slot;
    // Position and size stay zero here, as the number of slots in use depends on the size of the
    // cube.
    slot.node = &Child(grid, "Slot" + std::to_string(index), {}, {});
    slot.block = &slot.node->AddComponent<engine::Image>();
    slot.block->cornerRadius = 6.0f;
    // The index is copied because the parameter ends with this call; the facade is a component
    // that stays in the scene.
    slot.node->AddComponent<engine::Button>().onClick.push_back([&facade, index] { facade.OnClick(index); });
    slot.flag = &Stretched(*slot.node, "Flag", 3.0f);
    Picture(*slot.flag, &flag, vec4{1.0f});
    // Four dark copies of the figure, made before the white one so that they lie behind it.
    for (int corner = 0; corner < 4; ++corner)
        slot.outline.push_back(&Text(Stretched(*slot.node, "Outline" + std::to_string(corner)), kOutlineColor));
    slot.figure = &Text(Stretched(*slot.node, "Figure"), vec4{1.0f});
    return slot;
}

// Here y is the band's middle, counted from the middle of the map.
LayerMap::LayerMapPainter::Band BuildBand(Node& map, const char* name, float y) {
    LayerMap::LayerMapPainter::Band band;
    band.node = &Child(map, name, {0.0f, y}, {kLayerMapArea.gridSpan, kBandHeight});
    band.image = &Picture(*band.node, nullptr, vec4{1.0f});
    band.image->cornerRadius = 8.0f;
    band.text = &Text(Stretched(*band.node, "Text"), vec4{1.0f});
    band.text->fontSize = 24.0f;
    return band;
}

}  // namespace

void BuildLayerMap(SceneContext& context) {
    engine::Scene& scene = context.scene;
    Node& parent = *context.canvas->Find("SafeArea");
    // The button sits inside the PlaySceneUI_Up group, not directly under the safe area, hence the
    // deep search. Its name must match the one in GameUIBuilder.
    Node& switchButton = *parent.FindDeep("LayerMapButton");
    const UISpriteSheet& sprites = *context.canvas->GetComponent<UISpriteSheet>();
    const float span = kLayerMapArea.gridSpan;
    // 330 + 2 * (40 + 6) = 422.
    const float height = span + 2.0f * (kBandHeight + kBandGap);
    Node& map = scene.CreateNode("LayerMap", &parent);
    auto& layout = map.AddComponent<engine::RectLayout>();
    layout.anchorMin = layout.anchorMax = kLayerMapArea.anchor;
    layout.anchoredPosition = kLayerMapArea.centre;
    layout.sizeDelta = {span, height};

    // The workers stay awake while the map they show or hide is away.
    Node& manager = scene.CreateNode("LayerMapManager");
    auto& painter = manager.AddComponent<LayerMap::LayerMapPainter>();
    auto& facade = manager.AddComponent<LayerMap::LayerMapFacade>();
    facade.gameDirectorFacade = context.director;
    facade.layerMapPainter = &painter;
    context.facades.layerMapFacade = &facade;

    painter.layerMapFacade = &facade;
    const auto* cells = scene.FindComponent<MineFieldMaterialSetter>();
    // One entry per level, from easy to expert. The painter gets addresses of the component's own
    // members, so that component has to outlive it.
    painter.cellNodes = {&cells->mineFieldPointObjects_Easy, &cells->mineFieldPointObjects_Normal,
                         &cells->mineFieldPointObjects_Hard, &cells->mineFieldPointObjects_Expert};
    painter.camera = &scene.FindComponent<engine::Camera>()->GetNode();
    painter.map = &map;
    painter.switchButton = &switchButton;
    switchButton.GetComponent<engine::Button>()->onClick.push_back([&facade] { facade.OnSwitch(); });
    // The band's middle is at (422 - 40) / 2 = 191, so it starts at 171, 6 units above the grid's
    // edge at 165. The lower band mirrors it.
    painter.above = BuildBand(map, "LayerAbove", (height - kBandHeight) / 2.0f);
    painter.below = BuildBand(map, "LayerBelow", (kBandHeight - height) / 2.0f);
    Node& grid = Child(map, "Grid", {}, vec2(span));
    painter.grid = grid.GetComponent<engine::RectLayout>();
    // The slots keep this sprite's address, so it goes into the store instead of a local.
    const engine::Sprite& flag = scene.FindComponent<engine::AssetStore>()->Add(MakeFlagSprite());
    // Slots are pushed in index order, so a slot's place in the list is also the number its tap
    // reports.
    for (int index = 0; index < kMaxSlots; ++index)
        painter.slots.push_back(BuildSlot(grid, index, flag, facade));
    // Drawn over the slots, and touched through: a tap on the ring is a tap on its slot.
    painter.cursorRing = &Child(grid, "CursorRing", {}, {});
    // The dark ring first, then the golden one 3 units further in, which leaves a dark edge.
    Picture(*painter.cursorRing, &sprites.ring, kRingRimColor);
    Picture(Stretched(*painter.cursorRing, "Ring", 3.0f), &sprites.ring, kRingColor);
}

}  // namespace voxtrench
