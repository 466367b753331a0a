/*
 * Turns a game event into a buzz and a sound, each of which can be missing without stopping the
 * other. The buzz goes out first and needs only a haptics object; the sound then also needs the
 * setting manager, its switch on and a player assigned.
 */
#include "audio/SEFacade.hpp"

#include "core/CurrentBgmSettingManager.hpp"
#include "engine/Log.hpp"

namespace voxtrench {
namespace {

// How long the hand feels each effect, in milliseconds; 0 for the ones it does not.
int PulseMilliseconds(SE se) {
    switch (se) {
        case SE::DIG:
        case SE::ROTATE_FIELD:
        case SE::ROTATE_FIELD_REVERSE:
            return 15;
        case SE::SET_FLAG:
            return 30;
        case SE::GAME_OVER:
            return 200;
        default:
            return 0;
    }
}

}  // namespace

void SEFacade::PlaySE(SE se) {
    engine::Log::Info("PlaySE");
    // This stays ahead of the switch check, whose early return would otherwise swallow the buzz.
    // MOVE_CURSOR, for one, gives 0 and never reaches Pulse.
    if (const int pulse = PulseMilliseconds(se); haptics != nullptr && pulse > 0) haptics->Pulse(pulse);
    const auto* setting = CurrentBgmSettingManager::Instance();
    // The music's switch governs effects too, and a missing manager counts as off.
    if (setting == nullptr || !setting->isBgmOn) return;
    if (SEPlayer* player = PlayerOf(se)) player->Play();
}

void SEFacade::PlayTapMissed() {
    // Above the 15 and 30 of presses that act, well below GAME_OVER's 200.
    constexpr int kMissedPulse = 40;
    if (haptics != nullptr) haptics->Pulse(kMissedPulse);
    const auto* setting = CurrentBgmSettingManager::Instance();
    if (setting != nullptr && setting->isBgmOn && tapMissedSE != nullptr) tapMissedSE->Play();
}

SEPlayer* SEFacade::PlayerOf(SE se) const {
    switch (se) {
        case SE::STAGE_SELECT:
            return stageSelectSE;
        case SE::ENTER_STAGE:
            return enterStageSE;
        case SE::DIG:
            return digSE;
        case SE::MOVE_CURSOR:
            return moveCursorSE;
        case SE::SET_FLAG:
            return setFlagSE;
        case SE::ROTATE_FIELD:
            return rotateFieldSE;
        case SE::ROTATE_FIELD_REVERSE:
            return rotateFieldReverseSE;
        case SE::GAME_CLEAR:
            return gameClearSE;
        case SE::GAME_OVER:
            return gameOverSE;
        case SE::SETTING_IN:
            return settingInSE;
        case SE::SETTING_OUT:
            return settingOutSE;
    }
    // Reached only by a value no case names; PlaySE skips the null.
    return nullptr;
}

}  // namespace voxtrench
