/*
 * Registers a scene under its name with a callback that builds it from the platform, held by
 * reference.
 */
#include "scene/RankingScene.hpp"

#include "scene/Builders.hpp"
#include "services/RankingSceneName.hpp"

namespace voxtrench {

void RegisterRankingScene(engine::Runtime& runtime, Platform& platform) {
    runtime.RegisterScene(kRankingSceneName, [&platform](engine::Scene& scene) {
        BuildRankingScene(scene, platform);
    });
}

}  // namespace voxtrench
