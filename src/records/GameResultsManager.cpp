/*
 * Keeps each level's win, loss and quit counts and its best time in step with the preferences
 * store. Every event changes two places: the public field, for immediate display, and the pending
 * changes in `unsaved_`, which a save carries to the store. Saving reads the stored figures anew,
 * lays the pending changes on top and writes the result; only after success are the changes
 * dropped and the fields read again. `preferences` must be set before `Start` runs, and
 * `GameConfig` must exist, since it supplies the keys.
 */
#include "records/GameResultsManager.hpp"

#include <algorithm>
#include <limits>

#include "core/CurrentLevelManager.hpp"
#include "core/GameConfig.hpp"
#include "core/GameDigSumManager.hpp"
#include "core/GameTimeManager.hpp"
#include "engine/Log.hpp"

namespace voxtrench {
namespace {

GameLevel CurrentLevel() {
    return CurrentLevelManager::Instance()->CurrentLevel;
}

// Counts stop at the largest the store keeps instead of wrapping to a negative number.
std::int32_t Added(std::int32_t count, std::int64_t more) {
    // The sum is taken in 64 bits, so 2147483647 plus 1 is 2147483648 there and is then cut back
    // to 2147483647.
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(std::int64_t{count} + more, std::numeric_limits<std::int32_t>::max()));
}

// A time as the store keeps it.
float StoredSeconds(TimeSpan time) {
    return static_cast<float>(time.TotalSeconds());
}

}  // namespace

// The values must stand in the order of `Group`'s members: two counts or two keys swapped would
// still compile. The keys are pointers into the `GameConfig` instance, not copies, so a group must
// not outlive it.
GameResultsManager::Group GameResultsManager::GroupOf(GameLevel gameLevel) {
    using M = GameResultsManager;
    const GameConfig& c = *GameConfig::Instance();
    switch (gameLevel) {
        case GameLevel::EASY:
            return {&M::winSum_Easy,        &M::loseSum_Easy,        &M::quitSum_Easy,        &M::bestTime_Easy,
                    &c.WinSumPrefsKey_Easy, &c.LoseSumPrefsKey_Easy, &c.QuitSumPrefsKey_Easy, &c.BestTimePrefsKey_Easy};
        case GameLevel::NORMAL:
            return {&M::winSum_Normal,         &M::loseSum_Normal,        &M::quitSum_Normal,
                    &M::bestTime_Normal,       &c.WinSumPrefsKey_Normal,  &c.LoseSumPrefsKey_Normal,
                    &c.QuitSumPrefsKey_Normal, &c.BestTimePrefsKey_Normal};
        case GameLevel::HARD:
            return {&M::winSum_Hard,        &M::loseSum_Hard,        &M::quitSum_Hard,        &M::bestTime_Hard,
                    &c.WinSumPrefsKey_Hard, &c.LoseSumPrefsKey_Hard, &c.QuitSumPrefsKey_Hard, &c.BestTimePrefsKey_Hard};
        case GameLevel::EXPERT:
            return {&M::winSum_Expert,         &M::loseSum_Expert,        &M::quitSum_Expert,
                    &M::bestTime_Expert,       &c.WinSumPrefsKey_Expert,  &c.LoseSumPrefsKey_Expert,
                    &c.QuitSumPrefsKey_Expert, &c.BestTimePrefsKey_Expert};
    }
    // Every pointer is null here, which is why callers given an arbitrary level test one of them
    // before using the group.
    return {};
}

void GameResultsManager::Start() {
    LoadGameData();
    // Registered after the first load, which logs bad entries; later reloads are quiet, so the
    // same entry isn't reported at each change.
    preferences->OnChangedElsewhere([this] { Show(Complaints::Quiet); });
}

void GameResultsManager::OnDestroy() {
    // The deletion flag needs its own test: a deletion leaves `unsaved_` empty, so comparing the
    // changes alone would miss it.
    if (deletedUnsaved_ || unsaved_ != decltype(unsaved_){}) SaveGameResults();
}

GameResultsManager::Figures GameResultsManager::Stored(const PreferencesStore& store, const Group& g,
                                                       Complaints complaints) {
    const auto complain = [complaints](const std::string& key, const char* what) {
        if (complaints == Complaints::Logged) engine::Log::PlayerWarning("statistics: " + key + " " + what);
    };
    // A missing key is simply 0, without complaint. A key of another type, or a negative count
    // such as -3, also reads as 0 but is reported.
    const auto count = [&](const std::string* key) -> std::int32_t {
        const auto type = store.TypeOf(*key);
        if (!type) return 0;
        const std::int32_t value = store.GetInt(*key, -1);
        if (type == PreferencesStore::Type::Int && value >= 0) return value;
        complain(*key, "holds no count; it reads as 0");
        return 0;
    };
    Figures figures{count(g.winKey), count(g.loseKey), count(g.quitKey), kDefaultBestTime};
    if (const auto type = store.TypeOf(*g.bestTimeKey)) {
        // NaN fails both comparisons, so it too is no record.
        const float seconds = store.GetFloat(*g.bestTimeKey, 0.0f);
        // The upper bound is included because a save writes `kDefaultBestTime` itself for a level
        // without a record, and that must read back without a complaint.
        if (type == PreferencesStore::Type::Float && seconds > 0.0f && seconds <= kDefaultBestTime) {
            figures.bestTime = seconds;
        } else {
            complain(*g.bestTimeKey, "holds no time a game can take; it reads as no record");
        }
    }
    return figures;
}

GameResultsManager::Figures GameResultsManager::Merged(const Figures& stored, GameLevel level) const {
    // With 10 wins stored, a deletion still unsaved and one win since, the result is 1, not 11.
    const Figures base = deletedUnsaved_ ? Figures{} : stored;
    const Changes& changes = unsaved_[static_cast<std::size_t>(level)];
    return {Added(base.winSum, changes.wins), Added(base.loseSum, changes.losses), Added(base.quitSum, changes.quits),
            std::min(base.bestTime, changes.bestTime)};
}

void GameResultsManager::Show(Complaints complaints) {
    for (GameLevel level : kLevels) {
        const Group g = GroupOf(level);
        const Figures figures = Merged(Stored(*preferences, g, complaints), level);
        this->*g.winSum = figures.winSum;
        this->*g.loseSum = figures.loseSum;
        this->*g.quitSum = figures.quitSum;
        this->*g.bestTime = figures.bestTime;
    }
}

void GameResultsManager::LoadGameData() {
    Show(Complaints::Logged);
}

void GameResultsManager::SaveGameResults() {
    // The merge runs inside the update, on the store it hands over, and not on the fields. If this
    // run last read 5 wins and another copy has since saved 7, one new win makes 8 rather than 6.
    const bool saved = preferences->Update([this](PreferencesStore& store) {
        for (GameLevel level : kLevels) {
            const Group g = GroupOf(level);
            const Figures figures = Merged(Stored(store, g, Complaints::Quiet), level);
            store.SetInt(*g.winKey, figures.winSum);
            store.SetInt(*g.loseKey, figures.loseSum);
            store.SetInt(*g.quitKey, figures.quitSum);
            store.SetFloat(*g.bestTimeKey, figures.bestTime);
        }
    });
    // Unsaved, the changes stay in the fields and are brought again by the next save.
    if (!saved) return;
    // The changes must be cleared before `Show`, which merges them again: the win just saved as 8
    // would otherwise be displayed as 9.
    deletedUnsaved_ = false;
    unsaved_ = {};
    Show(Complaints::Quiet);
}

void GameResultsManager::Win() {
    const GameLevel level = CurrentLevel();
    // For a level outside the four the test also keeps `unsaved_` from being indexed out of range.
    // The save below still runs and takes along whatever earlier saves left pending.
    if (const Group g = GroupOf(level); g.winSum) {
        Changes& changes = unsaved_[static_cast<std::size_t>(level)];
        this->*g.winSum = Added(this->*g.winSum, 1);
        ++changes.wins;
        // A field cleared by its first dig is luck, not a time.
        if (GameDigSumManager::Instance()->IsRankable()) {
            const float seconds = StoredSeconds(GameTimeManager::Instance()->GetTimeScore());
            this->*g.bestTime = std::min(this->*g.bestTime, seconds);
            // Kept even when it doesn't beat the field: if another copy has deleted the records
            // meanwhile, a 120 second clear becomes the best at the merge, although the field
            // still held 100.
            changes.bestTime = std::min(changes.bestTime, seconds);
        }
    }
    SaveGameResults();
}

void GameResultsManager::Lose() {
    const GameLevel level = CurrentLevel();
    if (const Group g = GroupOf(level); g.loseSum) {
        this->*g.loseSum = Added(this->*g.loseSum, 1);
        ++unsaved_[static_cast<std::size_t>(level)].losses;
    }
    SaveGameResults();
}

void GameResultsManager::Quit() {
    const GameLevel level = CurrentLevel();
    if (const Group g = GroupOf(level); g.quitSum) {
        this->*g.quitSum = Added(this->*g.quitSum, 1);
        ++unsaved_[static_cast<std::size_t>(level)].quits;
    }
    SaveGameResults();
}

void GameResultsManager::DeleteRecords() {
    for (GameLevel level : kLevels) {
        const Group g = GroupOf(level);
        this->*g.winSum = this->*g.loseSum = this->*g.quitSum = 0;
        this->*g.bestTime = kDefaultBestTime;
    }
    // Changes from before the deletion are dropped with it. Should the save fail, the flag stays
    // set, and later games count up from zero until a save succeeds.
    deletedUnsaved_ = true;
    unsaved_ = {};
    SaveGameResults();
}

std::int32_t GameResultsManager::GetWinSum(GameLevel gameLevel) const {
    const Group g = GroupOf(gameLevel);
    return g.winSum ? this->*g.winSum : 0;
}

bool GameResultsManager::IsNewBestTime(TimeSpan time) const {
    const Group g = GroupOf(CurrentLevel());
    // An equal time is no new best. Ask before `Win`, which may lower the field to this very time
    // and so turn the answer to false.
    return g.bestTime && StoredSeconds(time) < this->*g.bestTime;
}

TimeSpan GameResultsManager::GetBestScore() const {
    const Group g = GroupOf(CurrentLevel());
    // A level without a record gives `kDefaultBestTime` as a time span, not an empty one.
    return g.bestTime ? TimeSpan::FromSeconds(this->*g.bestTime) : TimeSpan{};
}

}  // namespace voxtrench
