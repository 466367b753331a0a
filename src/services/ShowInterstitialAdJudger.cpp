/*
 * Weighs the current level's win count, the configured interval and the time of the last ad into
 * one yes or no. Judge reads them afresh from the singletons and the wired clock on each call and
 * changes nothing. If one of those objects is missing, the answer is no.
 */
#include "services/ShowInterstitialAdJudger.hpp"

#include <algorithm>
#include <chrono>

#include "core/CurrentLevelManager.hpp"
#include "core/GameConfig.hpp"
#include "records/GameResultsManager.hpp"
#include "services/AdTimingManager.hpp"

namespace voxtrench::AdMob {
namespace {

constexpr std::int32_t kLeastWins = 2;
// A century bounds the interval, so that adding it to the earliest time point cannot overflow.
constexpr std::int64_t kLongestIntervalMinutes = 100LL * 366 * 24 * 60;

// A negative setting counts as 0 minutes, one beyond the bound as the bound.
WallClock::TimePoint::duration Interval(std::int32_t minutes) {
    const std::int64_t bounded = std::clamp<std::int64_t>(minutes, 0, kLongestIntervalMinutes);
    return std::chrono::duration_cast<WallClock::TimePoint::duration>(
        std::chrono::minutes(bounded));
}

}  // namespace

bool ShowInterstitialAdJudger::Judge() const {
    const auto* results = GameResultsManager::Instance();
    const auto* level = CurrentLevelManager::Instance();
    const auto* config = GameConfig::Instance();
    const auto* timing = AdTimingManager::Instance();
    if (!results || !level || !config || !timing || !clock)
        return false;
    if (results->GetWinSum(level->CurrentLevel) < kLeastWins)
        return false;
    const auto interval = Interval(config->AdIntervalMinutes);
    // Compares by subtraction, since the sum below would overflow for a last ad this close to the
    // latest time point.
    if (timing->LastAdDateTime > WallClock::TimePoint::max() - interval)
        return false;
    // Strictly later: at exactly the interval the answer is still no.
    return clock->Now() > timing->LastAdDateTime + interval;
}

}  // namespace voxtrench::AdMob
