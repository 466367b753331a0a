/*
 * Hands the request for the display set-up straight on to the initializer.
 */
#include "ui/GameResolutionFacade.hpp"

#include "ui/GameResolutionInitializer.hpp"

namespace voxtrench::GameResolution {

void GameResolutionFacade::InitializeResolution() {
    gameResolutionInitializer->Initialize();
}

}  // namespace voxtrench::GameResolution
