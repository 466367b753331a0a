#include "records/GameResultsManager.hpp"

#include "core/CurrentLevelManager.hpp"
#include "core/GameConfig.hpp"
#include "core/GameDigSumManager.hpp"
#include "director/GameTimeManager.hpp"

namespace voxtrench {
namespace {

GameLevel CurrentLevel() {
    return CurrentLevelManager::Instance()->CurrentLevel;
}

}  // namespace

GameResultsManager::Group GameResultsManager::GroupOf(GameLevel gameLevel) const {
    auto* self = const_cast<GameResultsManager*>(this);
    const GameConfig& c = *GameConfig::Instance();
    switch (gameLevel) {
        case GameLevel::EASY:
            return {&self->winSum_Easy,     &self->loseSum_Easy,     &self->quitSum_Easy,     &self->bestTime_Easy,
                    &c.WinSumPrefsKey_Easy, &c.LoseSumPrefsKey_Easy, &c.QuitSumPrefsKey_Easy, &c.BestTimePrefsKey_Easy};
        case GameLevel::NORMAL:
            return {&self->winSum_Normal,      &self->loseSum_Normal,     &self->quitSum_Normal,
                    &self->bestTime_Normal,    &c.WinSumPrefsKey_Normal,  &c.LoseSumPrefsKey_Normal,
                    &c.QuitSumPrefsKey_Normal, &c.BestTimePrefsKey_Normal};
        case GameLevel::HARD:
            return {&self->winSum_Hard,     &self->loseSum_Hard,     &self->quitSum_Hard,     &self->bestTime_Hard,
                    &c.WinSumPrefsKey_Hard, &c.LoseSumPrefsKey_Hard, &c.QuitSumPrefsKey_Hard, &c.BestTimePrefsKey_Hard};
        case GameLevel::EXPERT:
            return {&self->winSum_Expert,      &self->loseSum_Expert,     &self->quitSum_Expert,
                    &self->bestTime_Expert,    &c.WinSumPrefsKey_Expert,  &c.LoseSumPrefsKey_Expert,
                    &c.QuitSumPrefsKey_Expert, &c.BestTimePrefsKey_Expert};
    }
    return {};
}

void GameResultsManager::LoadGameData() {
    for (GameLevel level : kLevels) {
        const Group g = GroupOf(level);
        *g.winSum = preferences->HasKey(*g.winKey) ? preferences->GetInt(*g.winKey) : 0;
        *g.loseSum = preferences->HasKey(*g.loseKey) ? preferences->GetInt(*g.loseKey) : 0;
        *g.quitSum = preferences->HasKey(*g.quitKey) ? preferences->GetInt(*g.quitKey) : 0;
        *g.bestTime = preferences->HasKey(*g.bestTimeKey) ? preferences->GetFloat(*g.bestTimeKey) : kDefaultBestTime;
    }
}

void GameResultsManager::SaveGameResults() {
    for (GameLevel level : kLevels) {
        const Group g = GroupOf(level);
        preferences->SetInt(*g.winKey, *g.winSum);
        preferences->SetInt(*g.loseKey, *g.loseSum);
        preferences->SetInt(*g.quitKey, *g.quitSum);
        preferences->SetFloat(*g.bestTimeKey, *g.bestTime);
    }
    preferences->Save();
}

void GameResultsManager::Win() {
    if (const Group g = GroupOf(CurrentLevel()); g.winSum) {
        ++*g.winSum;
        // A field cleared by its first dig is luck, not a time.
        if (GameDigSumManager::Instance()->IsRankable()) {
            const double seconds = GameTimeManager::Instance()->GetTimeScore().TotalSeconds();
            if (seconds < static_cast<double>(*g.bestTime)) *g.bestTime = static_cast<float>(seconds);
        }
    }
    SaveGameResults();
}

void GameResultsManager::Lose() {
    if (const Group g = GroupOf(CurrentLevel()); g.loseSum) ++*g.loseSum;
    SaveGameResults();
}

void GameResultsManager::Quit() {
    if (const Group g = GroupOf(CurrentLevel()); g.quitSum) ++*g.quitSum;
    SaveGameResults();
}

void GameResultsManager::DeleteRecords() {
    for (GameLevel level : kLevels) {
        const Group g = GroupOf(level);
        *g.winSum = *g.loseSum = *g.quitSum = 0;
        *g.bestTime = kDefaultBestTime;
    }
    SaveGameResults();
}

std::int32_t GameResultsManager::GetWinSum(GameLevel gameLevel) const {
    const Group g = GroupOf(gameLevel);
    return g.winSum ? *g.winSum : 0;
}

float GameResultsManager::BestTime(GameLevel gameLevel) const {
    const Group g = GroupOf(gameLevel);
    return g.bestTime ? *g.bestTime : 0.0f;
}

TimeSpan GameResultsManager::GetBestScore() const {
    const Group g = GroupOf(CurrentLevel());
    return g.bestTime ? TimeSpan::FromSeconds(*g.bestTime) : TimeSpan{};
}

}  // namespace voxtrench
