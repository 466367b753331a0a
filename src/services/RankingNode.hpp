#pragma once

#include "engine/Component.hpp"
#include "engine/ui/TextLabel.hpp"

namespace voxtrench {

// One row of the ranking list: rank, name and score.
class RankingNode final : public engine::CopyableComponent<RankingNode> {
  public:
    engine::TextLabel* NoText = nullptr;
    engine::TextLabel* NameText = nullptr;
    engine::TextLabel* ScoreText = nullptr;

    void RemapReferences(const engine::CopyMap& map) override {
        map.Remap(NoText);
        map.Remap(NameText);
        map.Remap(ScoreText);
    }
};

}  // namespace voxtrench
