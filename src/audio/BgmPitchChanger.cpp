/*
 * Looks up the configured pitch for the current level and sets it on `bgm`, touching nothing else
 * about playback. Without a level manager or a config the pitch stays as it was.
 */
#include "audio/BgmPitchChanger.hpp"

#include <optional>

#include "core/CurrentLevelManager.hpp"
#include "core/GameConfig.hpp"
#include "engine/Log.hpp"

namespace voxtrench {
namespace {

std::optional<float> PitchOf(GameLevel gameLevel, const GameConfig& config) {
    switch (gameLevel) {
        case GameLevel::EASY:
            return config.BgmPitch_Easy;
        case GameLevel::NORMAL:
            return config.BgmPitch_Normal;
        case GameLevel::HARD:
            return config.BgmPitch_Hard;
        case GameLevel::EXPERT:
            return config.BgmPitch_Expert;
    }
    // Reached by a value outside the four levels; Change then leaves the pitch alone.
    return std::nullopt;
}

}  // namespace

void BgmPitchChanger::Change() {
    engine::Log::Info("Change");
    const auto* level = CurrentLevelManager::Instance();
    const auto* config = GameConfig::Instance();
    if (level == nullptr || config == nullptr)
        return;
    if (const auto pitch = PitchOf(level->CurrentLevel, *config))
        bgm->SetPitch(*pitch);
}

}  // namespace voxtrench
