#include "audio/SEFacade.hpp"

#include "core/CurrentBgmSettingManager.hpp"
#include "engine/Log.hpp"

namespace voxtrench {

void SEFacade::PlaySE(SE se) {
    engine::Log::Info("PlaySE");
    const auto* setting = CurrentBgmSettingManager::Instance();
    if (setting == nullptr || !setting->isBgmOn)
        return;
    if (SEPlayer* player = PlayerOf(se))
        player->Play();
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
    return nullptr;
}

}  // namespace voxtrench
