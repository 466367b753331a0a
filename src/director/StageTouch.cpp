/*
 * Turns taps, holds and drags on the drawn cube into cursor moves, digs, flags and quarter turns,
 * all carried out by the director. A point becomes a cell through a picture built afresh for each
 * lookup, and none is built out of play. The director may refuse a move, so the cursor is read
 * again afterwards instead of being assumed to have arrived. The remembered first tap is the only
 * state carried from one gesture to the next, and a hold or drag drops it.
 */
#include "director/StageTouch.hpp"

#include <cmath>
#include <glm/geometric.hpp>

#include "audio/SEFacade.hpp"
#include "core/CurrentLevelManager.hpp"
#include "core/CurrentSceneManager.hpp"
#include "core/GameConfig.hpp"
#include "director/GameDirectorFacade.hpp"
#include "engine/Runtime.hpp"
#include "engine/ui/Canvas.hpp"
#include "field/CurrentCursorManager.hpp"
#include "field/CurrentMineFieldManager.hpp"
#include "field/MinesPositionManager.hpp"
#include "field/PlayRules.hpp"
#include "ui/TapMissMark.hpp"

namespace voxtrench {

bool StageTouch::InPlay() const {
    const GameScene scene = CurrentSceneManager::Instance()->CurrentScene;
    return director != nullptr && (scene == GameScene::START_GAME || scene == GameScene::PLAYING_GAME);
}

std::optional<StagePicture> StageTouch::Picture() const {
    if (!InPlay()) return std::nullopt;
    return StagePicture::Of(GetScene(), CurrentLevelManager::Instance()->CurrentLevel,
                            &CurrentMineFieldManager::Instance()->mineFieldCurrentStatesMap);
}

std::optional<Cell> StageTouch::CellAt(glm::vec2 point) const {
    const auto picture = Picture();
    return picture ? picture->CellAt(point) : std::nullopt;
}

bool StageTouch::Tap(glm::vec2 point) {
    if (!InPlay()) return false;
    const double now = engine::Runtime::Current().GetTime().gameTime;
    const auto picture = Picture();
    if (firstTap_ && now - firstTap_->at <= kDoubleTapSeconds &&
        glm::distance(point, firstTap_->point) <= firstTap_->reach) {
        // Copied out before the reset, which destroys the stored tap; clearing it first makes a
        // third quick tap start afresh.
        const FirstTap first = *firstTap_;
        firstTap_.reset();
        // If the first tap already dug, the second is swallowed here. A cursor that has since left
        // the cell also prevents the dig.
        if (first.selected && first.cell == CurrentCursorManager::Instance()->Position()) DigHere(point);
        return true;
    }
    firstTap_.reset();
    const std::optional<Cell> cell = picture ? picture->CellAt(point) : std::nullopt;
    if (!cell) {
        Missed(point);
        return true;
    }
    // The reach is half the mark spacing at this cell: marks 40 units apart let the second tap
    // land up to 20 away.
    const FirstTap tap{now, point, *cell, 0.5f * picture->MarkSpacing(*cell), false};
    if (*cell == CurrentCursorManager::Instance()->Position()) {
        DigHere(point);
        firstTap_ = tap;
        return true;
    }
    director->MoveCursorTo(*cell);
    // A refused move (the cube turning) starts no double tap.
    if (*cell == CurrentCursorManager::Instance()->Position()) {
        firstTap_ = tap;
        firstTap_->selected = true;
    }
    return true;
}

void StageTouch::DigHere(glm::vec2 point) {
    // Must be asked before the press, because a dig can change the very cell state this judges.
    const bool idle = DigChangesNothing();
    director->OnClick(GameUIButton::DIG);
    if (idle) Missed(point);
}

bool StageTouch::DigChangesNothing() const {
    // Before the scene becomes PLAYING_GAME the field is not consulted, and a dig counts as able
    // to change something.
    if (CurrentSceneManager::Instance()->CurrentScene != GameScene::PLAYING_GAME) return false;
    const CurrentMineFieldManager& field = *CurrentMineFieldManager::Instance();
    const Cell cursor = CurrentCursorManager::Instance()->Position();
    switch (field.mineFieldCurrentStatesMap(cursor.x, cursor.y, cursor.z)) {
        case MineFieldCurrentState::FLAG:
            return true;
        case MineFieldCurrentState::DIGGED: {
            const Board board{MinesPositionManager::Instance()->answerMinesMap, field.mineFieldCurrentStatesMap,
                              field.mineFieldCurrentRotateAngle,
                              GameConfig::Instance()->MinesSum(CurrentLevelManager::Instance()->CurrentLevel)};
            return !PlayRules::CanDigAround(board, cursor);
        }
        case MineFieldCurrentState::UNDIGGED:
            return false;
    }
    return false;
}

void StageTouch::Missed(glm::vec2 point) {
    if (missMark != nullptr) missMark->Show(point);
    if (director != nullptr && director->facades.seFacade != nullptr) director->facades.seFacade->PlayTapMissed();
}

void StageTouch::Hold(glm::vec2 point) {
    firstTap_.reset();
    const std::optional<Cell> cell = CellAt(point);
    // Out of play there is no cell either, so this return also keeps a null director from being
    // used below.
    if (!cell) return;
    if (*cell != CurrentCursorManager::Instance()->Position()) director->MoveCursorTo(*cell);
    // A refused move leaves the cursor elsewhere, and the flag must not land there.
    if (*cell == CurrentCursorManager::Instance()->Position()) director->OnClick(GameUIButton::FLAG);
}

void StageTouch::Drag(glm::vec2 from, glm::vec2 to) {
    firstTap_.reset();
    const glm::vec2 step = to - from;
    const auto canvases = GetScene().FindComponents<engine::Canvas>();
    // On a canvas 1000 units wide, a sideways step of 100 falls short and 150 turns the cube. An
    // exact diagonal does nothing.
    if (!InPlay() || canvases.empty() || std::abs(step.x) <= std::abs(step.y) ||
        std::abs(step.x) < kTurnShare * canvases.front()->size.x) {
        return;
    }
    // The reverse quarter turn carries the front of the cube to the right.
    director->OnClick(step.x > 0.0f ? GameUIButton::ROTATE_REVERSE : GameUIButton::ROTATE);
}

}  // namespace voxtrench
