#pragma once

#include "audio/SEPlayer.hpp"
#include "core/GameEnum.hpp"
#include "engine/Component.hpp"
#include "platform/Haptics.hpp"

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
    // Beside the eleven: a tap that meets nothing to act on.
    SEPlayer* tapMissedSE = nullptr;

    // Buzzes on a dig, a flag, a turn and a loss, the presses a player wants to feel.
    Haptics* haptics = nullptr;

    // Silent while the sound switch is off, though a buzz still comes; a value outside SE plays nothing.
    void PlaySE(SE se);
    // A tap that did nothing is heard, and felt as a longer buzz than any press that acts.
    void PlayTapMissed();

private:
    // The player of an effect, or null for a value outside SE.
    SEPlayer* PlayerOf(SE se) const;
};

}  // namespace voxtrench
