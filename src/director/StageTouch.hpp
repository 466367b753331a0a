#pragma once

#include <glm/vec2.hpp>
#include <optional>

#include "engine/ui/WorldTouch.hpp"
#include "field/Cell.hpp"
#include "presentation/StagePicture.hpp"

namespace voxtrench {

class GameDirectorFacade;
class TapMissMark;

// Touches on the cube itself, in play: a tap on a cell brings the cursor there and a tap on the
// cursor's cell digs it, a long press flags the cell under the finger, and a sideways drag turns
// the cube a quarter its way. The digging, flagging and turning are the director's own presses,
// so its guards decide as they do for the buttons. Points are in canvas units, y up. The UI hands
// it the presses that reach only the screen's background.
class StageTouch final : public engine::WorldTouch {
public:
    // How far across the canvas, as a share of its width, a drag must go to turn the cube.
    static constexpr float kTurnShare = 0.12f;
    // A second tap this soon after the first, on the game's clock, and nearer the first than
    // half-way to the next cell's mark, makes a double tap of the two.
    static constexpr double kDoubleTapSeconds = 0.3;

    GameDirectorFacade* director = nullptr;
    // Shows where a tap met nothing to act on.
    TapMissMark* missMark = nullptr;

    // Whether touches on the stage mean the cells now.
    bool InPlay() const;
    bool Listening() const override { return InPlay(); }
    // The cube as it is drawn now, with the player's map: the one hit test of every tap, and of
    // the points the game publishes for its cells. None out of play.
    std::optional<StagePicture> Picture() const;
    // A double tap is one dig: on a cell not selected its first tap selects, its second digs that
    // cell; on the selected cell the first digs and the second does nothing more.
    // In play every tap is the stage's: on a cell it selects or digs, and one that can do nothing
    // there (off the cube, a dig on a flag or of a cell with nothing left to dig around) is seen,
    // heard and felt as a miss. Out of play the taps are the background's.
    bool Tap(glm::vec2 point) override;
    void Hold(glm::vec2 point) override;
    // Far enough across, and more across than up or down, it turns the cube.
    void Drag(glm::vec2 from, glm::vec2 to) override;

private:
    std::optional<Cell> CellAt(glm::vec2 point) const;
    // Whether the director's DIG on the cursor's cell would change nothing now.
    bool DigChangesNothing() const;
    void Missed(glm::vec2 point);
    // Digs the cursor's cell, showing a miss when the dig can change nothing.
    void DigHere(glm::vec2 point);

    // The tap before, while a second may still make a double tap of it.
    struct FirstTap {
        double at = 0.0;
        glm::vec2 point{0.0f};
        Cell cell;
        float reach = 0.0f;
        // It selected the cell, rather than digging it.
        bool selected = false;
    };
    std::optional<FirstTap> firstTap_;
};

}  // namespace voxtrench
