#pragma once

#include "engine/Component.hpp"

namespace voxtrench::GameRanking {

// Opens the current level's ranking with the time of the game just cleared.
class RankingActivator final : public engine::Component {
  public:
    void Activate();
};

}  // namespace voxtrench::GameRanking
