#pragma once

#include <glm/vec2.hpp>
#include <optional>

#include "engine/Component.hpp"
#include "field/Cell.hpp"

namespace voxtrench {

class GameDirectorFacade;

// Touches on the cube itself, in play: a tap on a cell brings the cursor there and a tap on the
// cursor's cell digs it, a long press flags the cell under the finger, and a sideways drag turns
// the cube a quarter its way. The digging, flagging and turning are the director's own presses,
// so its guards decide as they do for the buttons. Points are in canvas units, y up.
class StageTouch final : public engine::Component {
public:
    // How far across the canvas, as a share of its width, a drag must go to turn the cube.
    static constexpr float kTurnShare = 0.12f;

    GameDirectorFacade* director = nullptr;

    // Whether touches on the stage mean the cells now.
    bool InPlay() const;
    // Each answers whether the touch met a cell, or, for the drag, was a turn.
    bool Tap(glm::vec2 point);
    bool Hold(glm::vec2 point);
    bool Drag(glm::vec2 from, glm::vec2 to);

private:
    std::optional<Cell> CellAt(glm::vec2 point) const;
};

}  // namespace voxtrench
