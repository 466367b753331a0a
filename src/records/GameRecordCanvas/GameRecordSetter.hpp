/*
 * Declares the component that refreshes the records panel's text, with five labels for each of
 * four levels. The labels are plain pointers filled in from outside, and one call rewrites them
 * together.
 */
#pragma once

#include "engine/Component.hpp"
#include "engine/ui/TextLabel.hpp"

namespace voxtrench::GameRecordCanvas {

// Writes the statistics of every level into the records panel. It keeps nothing: each call reads
// them afresh from GameResultsManager.
class GameRecordSetter final : public engine::Component {
  public:
    // Set writes through these pointers without checking them, so they must be assigned before it
    // first runs with a results manager present.
    engine::TextLabel* TrySumText_Easy = nullptr;
    engine::TextLabel* WinSumText_Easy = nullptr;
    engine::TextLabel* LoseSumText_Easy = nullptr;
    engine::TextLabel* QuitSumText_Easy = nullptr;
    engine::TextLabel* BestTimeText_Easy = nullptr;
    engine::TextLabel* TrySumText_Normal = nullptr;
    engine::TextLabel* WinSumText_Normal = nullptr;
    engine::TextLabel* LoseSumText_Normal = nullptr;
    engine::TextLabel* QuitSumText_Normal = nullptr;
    engine::TextLabel* BestTimeText_Normal = nullptr;
    engine::TextLabel* TrySumText_Hard = nullptr;
    engine::TextLabel* WinSumText_Hard = nullptr;
    engine::TextLabel* LoseSumText_Hard = nullptr;
    engine::TextLabel* QuitSumText_Hard = nullptr;
    engine::TextLabel* BestTimeText_Hard = nullptr;
    engine::TextLabel* TrySumText_Expert = nullptr;
    engine::TextLabel* WinSumText_Expert = nullptr;
    engine::TextLabel* LoseSumText_Expert = nullptr;
    engine::TextLabel* QuitSumText_Expert = nullptr;
    engine::TextLabel* BestTimeText_Expert = nullptr;

    // Can be called again while the panel is open, since it only replaces text.
    void Set();
};

}  // namespace voxtrench::GameRecordCanvas
