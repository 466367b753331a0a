#include "director/GameDirectorFacade.hpp"

namespace voxtrench {

void GameDirectorFacade::Awake() {}
void GameDirectorFacade::Start() {}
void GameDirectorFacade::OnClick(GameUIButton) {}
void GameDirectorFacade::OnClick(GameRecordCanvasButton) {}
void GameDirectorFacade::OnClick(GameReviewCanvasButton) {}
void GameDirectorFacade::OnClick(InformationCanvasButton) {}
void GameDirectorFacade::OnClick(ShowRuleCanvasButton) {}

}  // namespace voxtrench
