/*
 * Logs each request and passes it straight on: setting up goes to the initializer, a step either
 * way to the mover. Both pointers are used unchecked, so they must be set before the first call.
 */
#include "presentation/BackgroundImagesFacade.hpp"

#include "engine/Log.hpp"
#include "presentation/BackgroundImagesInitializer.hpp"
#include "presentation/BackgroundImagesMover.hpp"

namespace voxtrench::BackgroundImages {

void BackgroundImagesFacade::InitializeBackgroundImages() {
    engine::Log::Info("InitializeBackgroundImages");
    backgroundImagesInitializer->Initialize();
}

void BackgroundImagesFacade::MoveFollowing() {
    engine::Log::Info("MoveFollowing");
    backgroundImagesMover->Move(LevelSelectDirection::FOLLOWING);
}

void BackgroundImagesFacade::MovePrevious() {
    engine::Log::Info("MovePrevious");
    backgroundImagesMover->Move(LevelSelectDirection::PREVIOUS);
}

}  // namespace voxtrench::BackgroundImages
