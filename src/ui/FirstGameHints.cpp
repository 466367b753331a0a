/*
 * Walks a player through the hints one at a time by watching shared game state instead of input.
 * Start reads the stored flag, LateUpdate moves step_ on from the cursor, the dig count and the
 * flag count, and Finish hides the label and stores the flag.
 */
#include "ui/FirstGameHints.hpp"

#include <iterator>

#include "core/CurrentSceneManager.hpp"
#include "core/GameDigSumManager.hpp"
#include "engine/Node.hpp"
#include "field/CurrentCursorManager.hpp"
#include "field/CurrentMineFieldManager.hpp"

namespace voxtrench {

void FirstGameHints::Start() {
    done_ = preferences != nullptr && preferences->GetInt(kDoneKey) != 0;
    if (label != nullptr) label->GetNode().SetActive(false);
}

void FirstGameHints::LateUpdate(float /*dt*/) {
    if (done_ || label == nullptr) return;
    const GameScene scene = CurrentSceneManager::Instance()->CurrentScene;
    const bool inPlay = scene == GameScene::START_GAME || scene == GameScene::PLAYING_GAME;
    if (!inPlay) {
        // The first game is over, won, lost or left.
        if (started_) Finish();
        return;
    }
    started_ = true;
    const Cell cursor = CurrentCursorManager::Instance()->Position();
    // What the player has done so far: selected a cell away from the start, dug, flagged.
    if (step_ == 0 && !(cursor == Cell{})) step_ = 1;
    // These checks fall through, so one frame can pass several steps: after a dig on the starting
    // cell, the first cursor move takes step_ from 0 straight to 2.
    if (step_ == 1 && GameDigSumManager::Instance()->DigSum > 0) step_ = 2;
    if (step_ == 2 && CurrentMineFieldManager::Instance()->GetFlagsSum() > 0) step_ = 3;
    // Keeps the index below within kHints: step_ 3 equals its size.
    if (step_ >= static_cast<int>(std::size(kHints))) {
        Finish();
        return;
    }
    label->text = kHints[step_];
    label->GetNode().SetActive(true);
}

void FirstGameHints::Finish() {
    done_ = true;
    label->GetNode().SetActive(false);
    if (preferences == nullptr) return;
    preferences->SetInt(kDoneKey, 1);
    preferences->Save();
}

}  // namespace voxtrench
