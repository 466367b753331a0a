/*
 * Forward declares the facades in their namespaces, so that a header can hold pointers or
 * references to them without including their headers. Code that calls a member of one has to
 * include its full definition.
 */
#pragma once

// The facades the director talks to, named without their definitions.

namespace voxtrench {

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

}  // namespace voxtrench
