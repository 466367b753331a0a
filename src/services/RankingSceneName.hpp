#pragma once

namespace voxtrench {

// The scene of the ranking screen, loaded on top of the game scene and unloaded when closed.
inline constexpr const char* kRankingSceneName = "Ranking";

}  // namespace voxtrench
