#pragma once

#include "engine/Runtime.hpp"
#include "platform/Platform.hpp"

namespace voxtrench {

inline constexpr const char* kMainSceneName = "Main";
inline constexpr const char* kRankingSceneName = "Ranking";

// Makes the game's two scenes known to the runtime; the platform outlives both.
void RegisterScenes(engine::Runtime& runtime, Platform& platform);

}  // namespace voxtrench
