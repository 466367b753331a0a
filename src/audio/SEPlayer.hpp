#pragma once

#include "engine/Component.hpp"
#include "engine/audio/AudioSource.hpp"

namespace voxtrench {

// One sound effect on a source of its own, so that different effects overlap freely.
class SEPlayer final : public engine::Component {
  public:
    engine::AudioSource* se = nullptr;

    // From the beginning: a repeated effect restarts its clip.
    void Play();
};

}  // namespace voxtrench
