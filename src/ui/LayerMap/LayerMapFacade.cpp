/*
 * Keeps the map's shown state for each level and turns taps on its slots into requests to the
 * director. The painter translates a slot into a cell; the cursor's position then decides between
 * digging and moving.
 */
#include "ui/LayerMap/LayerMapFacade.hpp"

#include <cstddef>

#include "core/CurrentLevelManager.hpp"
#include "director/GameDirectorFacade.hpp"
#include "field/CurrentCursorManager.hpp"
#include "ui/LayerMap/LayerMapPainter.hpp"

namespace voxtrench::LayerMap {
namespace {

// The level's enum value doubles as the index into shownByLevel_, so the order of the two must
// agree.
std::size_t CurrentLevel() {
    return static_cast<std::size_t>(CurrentLevelManager::Instance()->CurrentLevel);
}

}  // namespace

bool LayerMapFacade::IsShown() const {
    const std::size_t level = CurrentLevel();
    return level < shownByLevel_.size() && shownByLevel_[level];
}

// Changes nothing itself: the director decides, and Switch does the flipping.
void LayerMapFacade::OnSwitch() {
    gameDirectorFacade->SwitchLayerMap();
}

void LayerMapFacade::Switch() {
    const std::size_t level = CurrentLevel();
    if (level < shownByLevel_.size()) shownByLevel_[level] = !shownByLevel_[level];
}

void LayerMapFacade::OnClick(int slot) {
    const auto cell = layerMapPainter->CellAt(slot);
    // A slot outside the current map has no cell, so the tap is dropped.
    if (!cell) return;
    // As on the cube: a tap selects the cell, and a tap on the selected cell digs it.
    if (*cell == CurrentCursorManager::Instance()->Position()) {
        gameDirectorFacade->OnClick(GameUIButton::DIG);
        return;
    }
    gameDirectorFacade->MoveCursorTo(*cell);
}

}  // namespace voxtrench::LayerMap
