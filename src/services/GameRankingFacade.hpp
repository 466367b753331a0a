/*
 * A component whose call opens the ranking through an activator it points to but does not delete.
 */
#pragma once

#include "engine/Component.hpp"

namespace voxtrench::GameRanking {

class RankingActivator;

class GameRankingFacade final : public engine::Component {
  public:
    RankingActivator* rankingActivator = nullptr;

    void ActivateRanking();
};

}  // namespace voxtrench::GameRanking
