#pragma once

#include "engine/Component.hpp"
#include "engine/audio/AudioSource.hpp"

namespace voxtrench {

// Starts the music at launch and applies the sound switch to it.
class BgmPlayer final : public engine::Component {
  public:
    engine::AudioSource* bgm = nullptr;

    // The music starts whatever the switch says; the title is always EASY at launch.
    void Start() override;
    void SetIsOn();
};

}  // namespace voxtrench
