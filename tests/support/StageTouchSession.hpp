#pragma once

#include <glm/vec2.hpp>
#include <optional>
#include <vector>

#include "app/session/PressPoint.hpp"
#include "director/StageTouch.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/PointerDispatcher.hpp"
#include "presentation/StagePicture.hpp"
#include "support/PlaySession.hpp"
#include "ui/GameUIEvent.hpp"
#include "ui/ShownButton.hpp"

namespace voxtrench::testing {

// A game played by touching the cube: where each cell is drawn, and taps, holds and drags in
// the screen's pixels, as a finger makes them.
class StageTouchSession : public PlaySession {
protected:
    StagePicture Picture() const { return *session->Runtime().FindComponent<StageTouch>()->Picture(); }
    glm::vec2 CanvasSize() const { return session->Runtime().FindComponent<engine::Canvas>()->size; }
    // The screen's pixel, y down, over a canvas point, y up; the canvas fills the 1080 × 1920 screen.
    glm::vec2 Pixel(glm::vec2 canvasPoint) const {
        const SessionOptions screen;
        const glm::vec2 size = CanvasSize();
        return {canvasPoint.x / size.x * static_cast<float>(screen.screenWidth),
                (1.0f - canvasPoint.y / size.y) * static_cast<float>(screen.screenHeight)};
    }
    // A point where a tap meets the cell and no button lies over it.
    std::optional<glm::vec2> TouchPoint(const Cell& cell) const { return TouchPoint(Picture(), cell); }
    std::optional<glm::vec2> TouchPoint(const StagePicture& picture, const Cell& cell) const {
        const engine::Node* background =
            ShownButton(session->Runtime(), &GameUI::GameUIEvent::gameUIButton, GameUIButton::BACKGROUND);
        return picture.TouchPoint(FieldCell(cell), [&](glm::vec2 point) {
            return background && PressReaches(session->Runtime(), *background, point);
        });
    }
    std::vector<Cell> TouchableCells() const {
        const StagePicture picture = Picture();
        std::vector<Cell> cells;
        for (const Cell& cell : AllCells()) {
            if (TouchPoint(picture, cell)) cells.push_back(cell);
        }
        return cells;
    }
    void TapCell(const Cell& cell) { session->Tap(Pixel(*TouchPoint(cell))); }
    void HoldCell(const Cell& cell) { session->Hold(Pixel(*TouchPoint(cell))); }
    // A drag across the middle of the screen, `share` of its width to the right (left if less than 0).
    void DragAcross(float share, float upShare = 0.0f) {
        const glm::vec2 size = CanvasSize();
        const glm::vec2 middle = size * 0.5f;
        session->Drag(Pixel(middle), Pixel(middle + glm::vec2(share * size.x, upShare * size.y)));
    }

    static voxtrench::Cell FieldCell(const Cell& cell) { return {cell[0], cell[1], cell[2]}; }
    static Cell TestCell(const voxtrench::Cell& cell) { return {cell.x, cell.y, cell.z}; }
};

}  // namespace voxtrench::testing
