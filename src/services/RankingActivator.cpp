/*
 * Turns the current level into a board id and hands it, with the clear time, to RankingLoader,
 * which opens the screen; without a level, timer or loader no screen opens.
 */
#include "services/RankingActivator.hpp"

#include <optional>
#include <stdexcept>

#include "core/CurrentLevelManager.hpp"
#include "core/GameTimeManager.hpp"
#include "engine/Log.hpp"
#include "services/RankingLoader.hpp"

namespace voxtrench::GameRanking {
namespace {

// The ids are positions in the loader's board list, so reordering that list moves scores to
// another board: HARD gives 2, the third entry.
std::optional<int> BoardIdOf(GameLevel level) {
    switch (level) {
        case GameLevel::EASY:
            return 0;
        case GameLevel::NORMAL:
            return 1;
        case GameLevel::HARD:
            return 2;
        case GameLevel::EXPERT:
            return 3;
    }
    return std::nullopt;
}

}  // namespace

void RankingActivator::Activate() {
    const auto* level = CurrentLevelManager::Instance();
    const auto* timer = GameTimeManager::Instance();
    if (!level || !timer) return;
    const auto boardId = BoardIdOf(level->CurrentLevel);
    if (!boardId) return;
    const TimeSpan timeScore = timer->GetTimeScore();
    RankingLoader* loader = RankingLoader::Instance();
    if (!loader) return;
    // A board set up for other scores keeps the screen shut; the clear itself stands.
    try {
        // A TimeSpan picks the overload that builds a TimeScore, so a Number board throws here.
        loader->SendScoreAndShowRanking(timeScore, *boardId);
    } catch (const std::invalid_argument& refused) {
        engine::Log::Error(refused.what());
    }
}

}  // namespace voxtrench::GameRanking
