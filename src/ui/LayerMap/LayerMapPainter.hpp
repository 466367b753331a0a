#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/GameEnum.hpp"
#include "engine/Component.hpp"
#include "engine/Node.hpp"
#include "field/Array3.hpp"
#include "field/Cell.hpp"
#include "ui/LayerMap/LayerMapGeometry.hpp"

namespace voxtrench {
namespace engine {
class Image;
class RectLayout;
class TextLabel;
}  // namespace engine
}  // namespace voxtrench

namespace voxtrench::LayerMap {

class LayerMapFacade;

// Draws the cursor's layer flat beside the cube, every frame it is shown, straight from the
// holders: undug, flagged and dug cells with their counts, the cursor's ring, and how much is left
// to dig in the layers above and below. It turns with the cube: its axes follow the cube's cells as
// the camera sees them.
class LayerMapPainter final : public engine::Component {
public:
    // One square of the map, a button; `figure` is the count and `outline` its dark rim.
    struct Slot {
        engine::Node* node = nullptr;
        engine::Image* block = nullptr;
        engine::Node* flag = nullptr;
        engine::TextLabel* figure = nullptr;
        std::vector<engine::TextLabel*> outline;
    };
    // The strip along one edge that tells of the next layer that way.
    struct Band {
        engine::Node* node = nullptr;
        engine::Image* image = nullptr;
        engine::TextLabel* text = nullptr;
    };

    LayerMapFacade* layerMapFacade = nullptr;
    // Each level's cube of cell objects, by level, to see which way their axes run on screen.
    std::array<const Array3<engine::Node*>*, std::size(kLevels)> cellNodes{};
    const engine::Node* camera = nullptr;
    // The whole map, and the square its slots share out.
    engine::Node* map = nullptr;
    engine::RectLayout* grid = nullptr;
    // As many as the largest layer has cells.
    std::vector<Slot> slots;
    engine::Node* cursorRing = nullptr;
    Band above;
    Band below;
    // The map's switch, on screen whenever the map could be.
    engine::Node* switchButton = nullptr;

    void LateUpdate(float dt) override;

    // A band's words for the layer at Y = `layer`: its undug cells and its flags.
    static std::string BandText(int layer, int undug, int flagged);

    // The cell of the cursor's layer in a slot, as the map shows it now; none for a slot it leaves
    // empty.
    std::optional<Cell> CellAt(int slot) const;

private:
    void Paint();
    void PaintSlot(Slot& slot, glm::vec2 centre, const Cell& cell, float size) const;
    void PaintBand(Band& band, int layer) const;
    MapAxes AxesOnScreen() const;

    MapAxes axes_;
};

}  // namespace voxtrench::LayerMap
