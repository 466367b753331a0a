#pragma once

#include "audio/SEPlayer.hpp"
#include "core/GameEnum.hpp"
#include "engine/Component.hpp"

namespace voxtrench {

// The eleven sound effects, in the order of SE.
class SEFacade final : public engine::Component {
  public:
    SEPlayer* stageSelectSE = nullptr;
    SEPlayer* enterStageSE = nullptr;
    SEPlayer* digSE = nullptr;
    SEPlayer* moveCursorSE = nullptr;
    SEPlayer* setFlagSE = nullptr;
    SEPlayer* rotateFieldSE = nullptr;
    SEPlayer* rotateFieldReverseSE = nullptr;
    SEPlayer* gameClearSE = nullptr;
    SEPlayer* gameOverSE = nullptr;
    SEPlayer* settingInSE = nullptr;
    SEPlayer* settingOutSE = nullptr;

    // Silent while the sound switch is off; a value outside SE plays nothing.
    void PlaySE(SE se);

    // The player of an effect, or null for a value outside SE.
    SEPlayer* PlayerOf(SE se) const;
};

}  // namespace voxtrench
