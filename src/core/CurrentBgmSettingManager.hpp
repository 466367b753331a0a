#pragma once

#include "engine/SingletonComponent.hpp"

namespace voxtrench {

// The one sound switch: off silences the music and every sound effect. Not saved.
class CurrentBgmSettingManager final : public engine::SingletonComponent<CurrentBgmSettingManager> {
public:
    bool isBgmOn = true;

    void SwitchBgmIsOn() { isBgmOn = !isBgmOn; }
};

}  // namespace voxtrench
