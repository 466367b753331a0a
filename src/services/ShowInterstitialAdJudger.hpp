#pragma once

#include "engine/Component.hpp"
#include "platform/WallClock.hpp"

namespace voxtrench::AdMob {

// Whether an interstitial may be shown now: only at a level won at least twice, and only once
// the configured interval has passed since the last one.
class ShowInterstitialAdJudger final : public engine::Component {
  public:
    const WallClock* clock = nullptr;

    bool Judge() const;
};

}  // namespace voxtrench::AdMob
