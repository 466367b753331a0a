#pragma once

#include <string>
#include <vector>

#include "core/GameEnum.hpp"
#include "engine/audio/AudioClip.hpp"

namespace voxtrench {

// The game's music and its eleven effects, rendered from notes the first time they are asked for
// and kept for the whole run, so that every source may point at them.
class SoundClips {
public:
    static const engine::AudioClip& Music();
    // Indexed by SE.
    static const std::vector<engine::AudioClip>& Effects();
    static const engine::AudioClip& Effect(SE se);
    // A low double knock for a tap that meets nothing to act on; no SE names it.
    static const engine::AudioClip& TapMissed();
    // The audio sources that play them, all of which may sound at once: the music's and one for
    // each effect.
    static int Sources() { return static_cast<int>(Effects().size()) + 1; }
};

}  // namespace voxtrench
