#pragma once

#include <vector>

#include "director/FacadeDeclarations.hpp"
#include "engine/Scene.hpp"
#include "platform/Platform.hpp"

namespace voxtrench {

// What the builders of the main scene share while they build it. Each builder adds its part of
// the scene and leaves its facade here; the director, made last, is handed to every component
// that asked for it.
struct SceneContext {
    engine::Scene& scene;
    Platform& platform;

    // The root of the main screen's UI, a Canvas 1080 units wide.
    engine::Node* canvas = nullptr;

    BackgroundImages::BackgroundImagesFacade* backgroundImagesFacade = nullptr;
    GameUI::GameUIFacade* gameUIFacade = nullptr;
    MineFieldsFacade* mineFieldsFacade = nullptr;
    ShutterImage::ShutterImageFacade* shutterImageFacade = nullptr;
    GameRanking::GameRankingFacade* gameRankingFacade = nullptr;
    SEFacade* seFacade = nullptr;
    BgmFacade* bgmFacade = nullptr;
    MySocialConnector::SocialConnectorFacade* socialConnectorFacade = nullptr;
    InformationCanvas::InformationCanvasFacade* informationCanvasFacade = nullptr;
    AdMob::AdMobFacade* adMobFacade = nullptr;
    GameResolution::GameResolutionFacade* gameResolutionFacade = nullptr;
    GameRecordCanvas::GameRecordCanvasFacade* gameRecordCanvasFacade = nullptr;
    GameReviewCanvas::GameReviewCanvasFacade* gameReviewCanvasFacade = nullptr;
    ShowRuleCanvas::ShowRuleCanvasFacade* showRuleCanvasFacade = nullptr;

    // Fields to point at the director once it exists.
    std::vector<GameDirectorFacade**> directorReferences = {};
};

}  // namespace voxtrench
