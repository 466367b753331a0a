#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/GameEnum.hpp"
#include "core/TimeSpan.hpp"
#include "engine/SingletonComponent.hpp"
#include "platform/PreferencesStore.hpp"

namespace voxtrench {

// The player's statistics per level, saved into the preferences store after every change so
// that they survive a restart. Another copy of the game may save into the same store meanwhile,
// so a save adds this run's changes to what is stored, instead of writing what this run holds.
class GameResultsManager final : public engine::SingletonComponent<GameResultsManager> {
public:
    // 1 hour 39 minutes 59.999 seconds: the best time of a level that has none yet.
    static constexpr float kDefaultBestTime = 5999.999f;

    std::int32_t winSum_Easy = 0;
    std::int32_t loseSum_Easy = 0;
    std::int32_t quitSum_Easy = 0;
    float bestTime_Easy = kDefaultBestTime;
    std::int32_t winSum_Normal = 0;
    std::int32_t loseSum_Normal = 0;
    std::int32_t quitSum_Normal = 0;
    float bestTime_Normal = kDefaultBestTime;
    std::int32_t winSum_Hard = 0;
    std::int32_t loseSum_Hard = 0;
    std::int32_t quitSum_Hard = 0;
    float bestTime_Hard = kDefaultBestTime;
    float bestTime_Expert = kDefaultBestTime;
    std::int32_t winSum_Expert = 0;
    std::int32_t loseSum_Expert = 0;
    std::int32_t quitSum_Expert = 0;

    // Where the statistics are kept; set in the scene.
    PreferencesStore* preferences = nullptr;

    void Start() override;
    // The run ends: changes that a save could not keep, as when another copy held the store past
    // its wait, are saved once more, since no later change would bring them.
    void OnDestroy() override;

    void Win();
    void Lose();
    void Quit();
    void DeleteRecords();
    std::int32_t GetWinSum(GameLevel gameLevel) const;
    TimeSpan GetBestScore() const;

    // Whether a clear of the current level in `time` is a new best time. Best times are kept as
    // floats, so the time is compared as the float it would be kept as: widened instead, a clear
    // in exactly the best time would beat it whenever the float rounded the time up.
    bool IsNewBestTime(TimeSpan time) const;

private:
    // The level's fields, as members of the manager, so that a const one reads them as const.
    struct Group {
        std::int32_t GameResultsManager::*winSum;
        std::int32_t GameResultsManager::*loseSum;
        std::int32_t GameResultsManager::*quitSum;
        float GameResultsManager::*bestTime;
        const std::string* winKey;
        const std::string* loseKey;
        const std::string* quitKey;
        const std::string* bestTimeKey;
    };
    // The fields and keys of one level; nullopt-like (all null) for a level outside the four.
    static Group GroupOf(GameLevel gameLevel);

    // One level's statistics as plain values.
    struct Figures {
        std::int32_t winSum = 0;
        std::int32_t loseSum = 0;
        std::int32_t quitSum = 0;
        float bestTime = kDefaultBestTime;
    };
    // What this run changed at one level since its last save that reached the store.
    struct Changes {
        std::int64_t wins = 0;
        std::int64_t losses = 0;
        std::int64_t quits = 0;
        // The shortest time among those clears, which another copy's best may still beat.
        float bestTime = kDefaultBestTime;

        friend bool operator==(const Changes&, const Changes&) = default;
    };
    enum class Complaints { Logged, Quiet };

    static Figures Stored(const PreferencesStore& store, const Group& g, Complaints complaints);
    Figures Merged(const Figures& stored, GameLevel level) const;
    // The fields become what is stored with this run's unsaved changes on top.
    void Show(Complaints complaints);

    void LoadGameData();
    void SaveGameResults();

    // The records were deleted after the last save that reached the store: the changes then go
    // on top of the defaults, not of what is stored.
    bool deletedUnsaved_ = false;
    std::array<Changes, 4> unsaved_{};
};

}  // namespace voxtrench
