/*
 * Draws the cursor's layer as a flat grid, with a band each for the layer above and the one below,
 * and redraws it each frame while it is shown. Paint first picks the axes that match the camera's
 * view and stores them in axes_; drawing and CellAt both go through these, so a tap reaches the
 * cell that was drawn under it.
 */
#include "ui/LayerMap/LayerMapPainter.hpp"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "core/CurrentLevelManager.hpp"
#include "core/CurrentSceneManager.hpp"
#include "core/GameConverter.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectLayout.hpp"
#include "engine/ui/TextLabel.hpp"
#include "field/CurrentCursorManager.hpp"
#include "field/CurrentMineFieldManager.hpp"
#include "field/MinesPositionManager.hpp"
#include "ui/LayerMap/LayerMapFacade.hpp"

namespace voxtrench::LayerMap {
namespace {

// Full-strength colours: the map is there to be read at a glance, whatever lies behind it.
constexpr glm::vec4 kUndugColor{0.36f, 0.44f, 0.58f, 1.0f};
constexpr glm::vec4 kDugColor{0.96f, 0.96f, 0.94f, 1.0f};
constexpr glm::vec4 kBandTextOnUndug{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kBandTextOnDug{0.08f, 0.08f, 0.1f, 1.0f};
// Slots are drawn a little smaller than their share, so that neighbours stay apart.
constexpr float kSlotShare = 0.9f;
constexpr float kFigureShare = 0.62f;
constexpr float kOutlineShare = 0.045f;

const Array3<MineFieldCurrentState>& States() {
    return CurrentMineFieldManager::Instance()->mineFieldCurrentStatesMap;
}

// One length stands for all three directions, as the field is taken to be a cube.
int Edge() {
    return States().GetLength(0);
}

bool InPlay() {
    const GameScene scene = CurrentSceneManager::Instance()->CurrentScene;
    return scene == GameScene::START_GAME || scene == GameScene::PLAYING_GAME;
}

// The node must carry a RectLayout; it is made square.
void Place(engine::Node& node, glm::vec2 position, float size) {
    auto& layout = *node.GetComponent<engine::RectLayout>();
    layout.anchoredPosition = position;
    layout.sizeDelta = glm::vec2(size);
}

}  // namespace

std::string LayerMapPainter::BandText(int layer, int undug, int flagged) {
    return "Y" + std::to_string(layer) + ": " + std::to_string(undug) + " UNDUG, " + std::to_string(flagged) + " FLAGS";
}

// Runs after the frame's updates. The facade's choice counts only in play, and a hidden map costs
// no painting.
void LayerMapPainter::LateUpdate(float /*dt*/) {
    const bool inPlay = InPlay();
    switchButton->SetActive(inPlay);
    map->SetActive(inPlay && layerMapFacade->IsShown());
    if (map->ActiveSelf()) Paint();
}

// Slots count row by row: with an edge of 5, slot 7 is column 2, row 1, which under the default
// axes is x 2, z 1. The layer is the cursor's own.
std::optional<Cell> LayerMapPainter::CellAt(int slot) const {
    const int edge = Edge();
    if (slot < 0 || slot >= edge * edge) return std::nullopt;
    const glm::ivec2 cell = CellOf({slot % edge, slot / edge}, edge, axes_);
    return Cell{cell.x, CurrentCursorManager::Instance()->pointY, cell.y};
}

MapAxes LayerMapPainter::AxesOnScreen() const {
    const Array3<engine::Node*>* nodes =
        cellNodes[static_cast<std::size_t>(CurrentLevelManager::Instance()->CurrentLevel)];
    // A direction needs two neighbouring cells to measure; without them the last axes stay in use.
    if (nodes == nullptr || nodes->GetLength(0) < 2) return axes_;
    const glm::quat view = camera->WorldRotation();
    const glm::vec3 right = view * glm::vec3(1.0f, 0.0f, 0.0f);
    const glm::vec3 up = view * glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::vec3 origin = (*nodes)(0, 0, 0)->WorldPosition();
    // Projects a step between cells on the camera's right and up, which drops its depth and leaves
    // its direction on the screen, y up.
    const auto onScreen = [&](const engine::Node* cell) {
        const glm::vec3 step = cell->WorldPosition() - origin;
        return glm::vec2(glm::dot(step, right), glm::dot(step, up));
    };
    return AxesFacing(onScreen((*nodes)(1, 0, 0)), onScreen((*nodes)(0, 0, 1)));
}

void LayerMapPainter::Paint() {
    // Must come first: CellAt and SlotOf below both work from axes_.
    axes_ = AxesOnScreen();
    const int edge = Edge();
    const Cell cursor = CurrentCursorManager::Instance()->Position();
    const float span = grid->sizeDelta.x;
    const float share = span / static_cast<float>(edge);
    // Positions are measured from the grid's middle with y upwards, while rows run down. With a
    // span of 300 and an edge of 5 a share is 60, so the top left slot is centred at (-120, 120).
    const auto centre = [&](glm::ivec2 place) {
        return glm::vec2((static_cast<float>(place.x) + 0.5f) * share - span / 2.0f,
                         span / 2.0f - (static_cast<float>(place.y) + 0.5f) * share);
    };
    // Slots beyond the edge squared get no cell and are hidden, so one set of slots serves levels
    // of different sizes.
    for (int index = 0; index < static_cast<int>(slots.size()); ++index) {
        Slot& slot = slots[static_cast<std::size_t>(index)];
        const auto cell = CellAt(index);
        slot.node->SetActive(cell.has_value());
        if (cell) PaintSlot(slot, centre({index % edge, index / edge}), *cell, share);
    }
    // The ring takes the full share, so it stands out around the slightly smaller slot.
    Place(*cursorRing, centre(SlotOf(cursor.x, cursor.z, edge, axes_)), share);
    PaintBand(above, cursor.y + 1);
    PaintBand(below, cursor.y - 1);
}

void LayerMapPainter::PaintSlot(Slot& slot, glm::vec2 centre, const Cell& cell, float size) const {
    Place(*slot.node, centre, size * kSlotShare);
    const MineFieldCurrentState state = States()(cell.x, cell.y, cell.z);
    const bool dug = state == MineFieldCurrentState::DIGGED;
    slot.block->color = dug ? kDugColor : kUndugColor;
    slot.flag->SetActive(state == MineFieldCurrentState::FLAG);
    // Asked for dug cells only, so that the map never gives away the count of a covered one.
    const int mines = dug ? MinesPositionManager::Instance()->GetAroundMinesSum(cell.x, cell.y, cell.z) : 0;
    const std::string figure = mines > 0 ? std::to_string(mines) : "";
    const float fontSize = size * kFigureShare;
    slot.figure->text = figure;
    slot.figure->fontSize = fontSize;
    if (mines > 0) slot.figure->color = glm::vec4(glm::vec3(GameConverter::ConvertToColor(mines)), 1.0f);
    // The rim grows with the slot but keeps a least width: a size of 60 gives 2.7, and 20 would
    // give 0.9 and is raised to 1.5.
    const float rim = std::max(1.5f, size * kOutlineShare);
    for (std::size_t i = 0; i < slot.outline.size(); ++i) {
        engine::TextLabel& outline = *slot.outline[i];
        // Written even when empty, which clears the number of the cell shown here before.
        outline.text = figure;
        outline.fontSize = fontSize;
        // The rim's copies stand around the figure, one to each corner.
        const glm::vec2 corner{i % 2 == 0 ? -rim : rim, i / 2 == 0 ? -rim : rim};
        outline.GetNode().GetComponent<engine::RectLayout>()->anchoredPosition = corner;
    }
}

void LayerMapPainter::PaintBand(Band& band, int layer) const {
    const int edge = Edge();
    band.node->SetActive(layer >= 0 && layer < edge);
    // At the cube's top or bottom there is no such layer, and reading its states would leave the
    // array.
    if (!band.node->ActiveSelf()) return;
    int left = 0;
    int flagged = 0;
    for (int x = 0; x < edge; ++x) {
        for (int z = 0; z < edge; ++z) {
            // Each comparison adds 0 or 1. A flagged cell counts only as flagged, so a layer with
            // nothing but flags and dug cells takes the dug colours below.
            left += States()(x, layer, z) == MineFieldCurrentState::UNDIGGED;
            flagged += States()(x, layer, z) == MineFieldCurrentState::FLAG;
        }
    }
    // Which layer it tells of, by its index, and what it counts there: cells, not mines.
    band.text->text = BandText(layer, left, flagged);
    band.image->color = left > 0 ? kUndugColor : kDugColor;
    band.text->color = left > 0 ? kBandTextOnUndug : kBandTextOnDug;
}

}  // namespace voxtrench::LayerMap
