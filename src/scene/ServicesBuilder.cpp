/*
 * Builds the scene nodes behind rankings, sharing and advertising and wires them to the platform.
 * Each helper adds components to a node, fills in their plain pointers to sibling components and
 * platform services, and then leaves the facade's address in context.facades, which is how the
 * rest of the scene reaches them. The pointers own nothing, so the platform must outlive the
 * components that were given parts of it.
 */
#include <memory>

#include "scene/Builders.hpp"
#include "services/AdMobFacade.hpp"
#include "services/AdMobInterstitial.hpp"
#include "services/AdMobScript.hpp"
#include "services/AdTimingManager.hpp"
#include "services/GameRankingFacade.hpp"
#include "services/RankingActivator.hpp"
#include "services/RankingLoader.hpp"
#include "services/ShowInterstitialAdJudger.hpp"
#include "services/SocialConnectoSharer.hpp"
#include "services/SocialConnectorFacade.hpp"

namespace voxtrench {
namespace {

// The game's one time layout, minutes:seconds:milliseconds with the hours counted into the
// minutes, so that the list and the header read like every other time the player sees.
constexpr const char* kClearTimeFormat = "NN:ss:fff";

// With ascending order the shortest time ranks first: 01:05:000 stands above 01:10:000.
RankingInfo TimeBoard(const char* boardName, const char* className) {
    return RankingInfo{.BoardName = boardName,
                       .ClassName = className,
                       .Type = ScoreType::Time,
                       .Order = ScoreOrder::OrderByAscending,
                       .CustomFormat = kClearTimeFormat};
}

// Board ids 0 to 3 are EASY, NORMAL, HARD and EXPERT.
std::shared_ptr<const RankingBoards> LevelBoards() {
    auto boards = std::make_shared<RankingBoards>();
    // The position in this list is the board id, so a new board goes at the end; one put in
    // between would shift every id after it.
    boards->items = {TimeBoard("EASY RANKING", "Ranking_Easy"), TimeBoard("NORMAL RANKING", "Ranking_Normal"),
                     TimeBoard("HARD RANKING", "Ranking_Hard"), TimeBoard("EXPERT RANKING", "Ranking_Expert")};
    return boards;
}

// The loader stands on a node of its own and is handed only the boards, while the facade gets a
// direct pointer to the activator beside it.
void BuildRanking(SceneContext& context) {
    engine::Node& loaderNode = context.scene.CreateNode("RankingLoader");
    loaderNode.AddComponent<RankingLoader>().RankingBoards = LevelBoards();
    engine::Node& node = context.scene.CreateNode("GameRanking");
    auto& facade = node.AddComponent<GameRanking::GameRankingFacade>();
    facade.rankingActivator = &node.AddComponent<GameRanking::RankingActivator>();
    context.facades.gameRankingFacade = &facade;
}

void BuildSharing(SceneContext& context) {
    engine::Node& node = context.scene.CreateNode("SocialConnector");
    auto& sharer = node.AddComponent<MySocialConnector::SocialConnectoSharer>();
    sharer.screenCapture = &context.platform.screenCapture;
    sharer.shareSheet = &context.platform.shareSheet;
    sharer.systemInfo = &context.platform.system;
    auto& facade = node.AddComponent<MySocialConnector::SocialConnectorFacade>();
    facade.socialConnectoSharer = &sharer;
    context.facades.socialConnectorFacade = &facade;
}

// The timing manager is wired to nothing here: AdMobInterstitial finds it through
// AdTimingManager::Instance().
void BuildAdvertising(SceneContext& context) {
    Platform& platform = context.platform;
    engine::Node& node = context.scene.CreateNode("AdMob");
    node.AddComponent<AdTimingManager>().clock = &platform.clock;
    // The facade gets no pointer to the banner, which requests and retries by itself from Start
    // and Update. It needs all three platform pointers, as RequestBanner gives up when one is
    // null.
    auto& banner = node.AddComponent<AdMob::AdMobScript>();
    banner.adService = &platform.ads;
    banner.clock = &platform.clock;
    banner.display = &platform.display;
    auto& interstitial = node.AddComponent<AdMob::AdMobInterstitial>();
    interstitial.adService = &platform.ads;
    auto& judger = node.AddComponent<AdMob::ShowInterstitialAdJudger>();
    judger.clock = &platform.clock;
    auto& facade = node.AddComponent<AdMob::AdMobFacade>();
    facade.adMobInterstitial = &interstitial;
    facade.showInterstitialAdJudger = &judger;
    context.facades.adMobFacade = &facade;
}

}  // namespace

void BuildServices(SceneContext& context) {
    BuildRanking(context);
    BuildSharing(context);
    BuildAdvertising(context);
    // No component stands between: callers get the platform's own opener.
    context.facades.addressOpener = &context.platform.opener;
}

}  // namespace voxtrench
