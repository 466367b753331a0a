/*
 * Passes the play request straight to `se`, which must be set.
 */
#include "audio/SEPlayer.hpp"

namespace voxtrench {

void SEPlayer::Play() {
    se->Play();
}

}  // namespace voxtrench
