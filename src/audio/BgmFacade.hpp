#pragma once

#include "audio/BgmPitchChanger.hpp"
#include "audio/BgmPlayer.hpp"
#include "engine/Component.hpp"

namespace voxtrench {

// The music as the director sees it.
class BgmFacade final : public engine::Component {
  public:
    BgmPitchChanger* bgmPitchChanger = nullptr;
    BgmPlayer* bgmPlayer = nullptr;

    void ChangeBgmPitch();
    void SetIsOn();
};

}  // namespace voxtrench
