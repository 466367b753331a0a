#include "scene/MainScene.hpp"

#include <memory>

#include "director/GameDirectorFacade.hpp"
#include "director/StageTouch.hpp"
#include "scene/Builders.hpp"
#include "ui/TapMissMark.hpp"

namespace voxtrench {
namespace {

// The controller is made first, so that each builder points its buttons at it, and joins the
// scene last: it needs every facade, and starts after all of them.
void BuildMainScene(engine::Scene& scene, Platform& platform) {
    auto director = std::make_unique<GameDirectorFacade>();
    SceneContext context{.scene = scene, .platform = platform, .director = director.get()};
    BuildHolders(context);
    BuildStage(context);
    BuildGameUI(context);
    BuildLayerMap(context);
    BuildPanels(context);
    BuildAudio(context);
    BuildServices(context);
    director->facades = context.facades;
    engine::Node& node = scene.CreateNode("GameDirector");
    auto& touch = node.AddComponent<StageTouch>();
    touch.director = director.get();
    touch.missMark = scene.FindComponent<TapMissMark>();
    node.AddComponent(std::move(director));
}

}  // namespace

void RegisterScenes(engine::Runtime& runtime, Platform& platform) {
    runtime.RegisterScene(kMainSceneName, [&platform](engine::Scene& scene) { BuildMainScene(scene, platform); });
    runtime.RegisterScene(kRankingSceneName, [&platform](engine::Scene& scene) { BuildRankingScene(scene, platform); });
}

}  // namespace voxtrench
