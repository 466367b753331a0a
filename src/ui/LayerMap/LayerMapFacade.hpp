#pragma once

#include <array>

#include "engine/Component.hpp"

namespace voxtrench {
class GameDirectorFacade;
}

namespace voxtrench::LayerMap {

class LayerMapPainter;

// The flat map of the cursor's layer as the rest of the game sees it: whether it is shown at the
// current level, its switch, and taps on its cells, which the director turns into cursor moves.
class LayerMapFacade final : public engine::Component {
public:
    GameDirectorFacade* gameDirectorFacade = nullptr;
    LayerMapPainter* layerMapPainter = nullptr;

    bool IsShown() const;
    // A press of the map's switch, for the director to allow.
    void OnSwitch();
    // Shows or hides the map at the current level.
    void Switch();
    // A tap on the map's slot `slot` (row by row from the top left).
    void OnClick(int slot);

private:
    // The small cube is read at a glance; from NORMAL up the inner cells hide each other. The
    // player's choice lasts as long as the program runs.
    std::array<bool, 4> shownByLevel_{false, true, true, true};
};

}  // namespace voxtrench::LayerMap
