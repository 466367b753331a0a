#pragma once

#include "engine/Runtime.hpp"
#include "platform/Platform.hpp"
#include "services/RankingSceneName.hpp"

namespace voxtrench {

inline constexpr const char* kMainSceneName = "Main";

// Makes the game's two scenes known to the runtime; the platform outlives both.
void RegisterScenes(engine::Runtime& runtime, Platform& platform);

}  // namespace voxtrench
