#include "scene/MainScene.hpp"

#include "director/GameDirectorFacade.hpp"
#include "scene/Builders.hpp"

namespace voxtrench {
namespace {

// The controller is made last: it needs every facade, and its references are what a scene file
// would wire by hand.
void BuildDirector(SceneContext& context) {
    engine::Node& node = context.scene.CreateNode("GameDirector");
    auto& director = node.AddComponent<GameDirectorFacade>();
    director.backgroundImagesFacade = context.backgroundImagesFacade;
    director.gameUIFacade = context.gameUIFacade;
    director.mineFieldsFacade = context.mineFieldsFacade;
    director.shutterImageFacade = context.shutterImageFacade;
    director.gameRankingFacade = context.gameRankingFacade;
    director.seFacade = context.seFacade;
    director.bgmFacade = context.bgmFacade;
    director.socialConnectorFacade = context.socialConnectorFacade;
    director.informationCanvasFacade = context.informationCanvasFacade;
    director.adMobFacade = context.adMobFacade;
    director.gameResolutionFacade = context.gameResolutionFacade;
    director.gameRecordCanvasFacade = context.gameRecordCanvasFacade;
    director.gameReviewCanvasFacade = context.gameReviewCanvasFacade;
    director.showRuleCanvasFacade = context.showRuleCanvasFacade;
    director.addressOpener = &context.platform.opener;
    for (GameDirectorFacade** reference : context.directorReferences) *reference = &director;
}

void BuildMainScene(engine::Scene& scene, Platform& platform) {
    SceneContext context{.scene = scene, .platform = platform};
    BuildHolders(context);
    BuildStage(context);
    BuildGameUI(context);
    BuildPanels(context);
    BuildAudio(context);
    BuildServices(context);
    BuildDirector(context);
}

}  // namespace

void RegisterScenes(engine::Runtime& runtime, Platform& platform) {
    runtime.RegisterScene(kMainSceneName, [&platform](engine::Scene& scene) { BuildMainScene(scene, platform); });
    runtime.RegisterScene(kRankingSceneName,
                          [&platform](engine::Scene& scene) { BuildRankingScene(scene, platform); });
}

}  // namespace voxtrench
