#pragma once

namespace voxtrench {

class AddressOpener;
class GameDirectorFacade;
class MineFieldsFacade;
class SEFacade;
class BgmFacade;
namespace BackgroundImages {
class BackgroundImagesFacade;
}
namespace ShutterImage {
class ShutterImageFacade;
}
namespace GameUI {
class GameUIFacade;
}
namespace GameRanking {
class GameRankingFacade;
}
namespace MySocialConnector {
class SocialConnectorFacade;
}
namespace InformationCanvas {
class InformationCanvasFacade;
}
namespace AdMob {
class AdMobFacade;
}
namespace GameResolution {
class GameResolutionFacade;
}
namespace GameRecordCanvas {
class GameRecordCanvasFacade;
}
namespace GameReviewCanvas {
class GameReviewCanvasFacade;
}
namespace ShowRuleCanvas {
class ShowRuleCanvasFacade;
}
namespace LayerMap {
class LayerMapFacade;
}

// Everything the director drives, each filled in by the builder that makes it; a new part of the
// game adds its field here and sets it where it is built.
struct DirectorFacades {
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
    LayerMap::LayerMapFacade* layerMapFacade = nullptr;
    // Opens the store, bug report and privacy pages.
    AddressOpener* addressOpener = nullptr;
};

}  // namespace voxtrench
