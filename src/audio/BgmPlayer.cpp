#include "audio/BgmPlayer.hpp"

#include "core/CurrentBgmSettingManager.hpp"
#include "core/GameConfig.hpp"
#include "engine/Log.hpp"

namespace voxtrench {

void BgmPlayer::Start() {
    if (const auto* config = GameConfig::Instance())
        bgm->SetPitch(config->BgmPitch_Easy);
    bgm->Play();
}

void BgmPlayer::SetIsOn() {
    engine::Log::Info("SetIsOn");
    const auto* setting = CurrentBgmSettingManager::Instance();
    if (setting == nullptr)
        return;
    bgm->SetEnabled(setting->isBgmOn);
    // Turned back on, the music starts over rather than resuming mid-phrase.
    if (bgm->IsEnabled())
        bgm->Play();
}

}  // namespace voxtrench
