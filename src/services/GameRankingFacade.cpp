/*
 * Passes a ranking request on to the linked activator, or does nothing when none is linked.
 */
#include "services/GameRankingFacade.hpp"

#include "services/RankingActivator.hpp"

namespace voxtrench::GameRanking {

void GameRankingFacade::ActivateRanking() {
    if (rankingActivator)
        rankingActivator->Activate();
}

}  // namespace voxtrench::GameRanking
