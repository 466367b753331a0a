#pragma once

#include "engine/Component.hpp"
#include "engine/audio/AudioSource.hpp"

namespace voxtrench {

// Bends the music to the pitch of the selected level; the music keeps playing meanwhile.
class BgmPitchChanger final : public engine::Component {
  public:
    engine::AudioSource* bgm = nullptr;

    void Change();
};

}  // namespace voxtrench
