#pragma once

#include "engine/Runtime.hpp"
#include "platform/Platform.hpp"

namespace voxtrench {

// Makes the "Ranking" scene loadable; the platform must outlive every load.
void RegisterRankingScene(engine::Runtime& runtime, Platform& platform);

}  // namespace voxtrench
