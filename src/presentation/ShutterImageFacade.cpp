/*
 * Passes close and open requests to the shutter mover and runs the launch sequence as a routine.
 * The routine places the shutter, closes it, opens it and then parks it, waiting one move's length
 * after each start so that the moves follow one another.
 */
#include "presentation/ShutterImageFacade.hpp"

#include "core/AnimatingStateManager.hpp"
#include "core/AnimationConfig.hpp"
#include "core/GameConfig.hpp"
#include "engine/Log.hpp"
#include "presentation/ShutterMover.hpp"

namespace voxtrench::ShutterImage {

void ShutterImageFacade::InitializeShutterImage() {
    engine::Log::Info("InitializeShutterImage");
    StartRoutine(_InitializeShutterImage());
}

void ShutterImageFacade::CloseShutter() {
    engine::Log::Info("CloseShutter");
    shutterMover->Close();
}

void ShutterImageFacade::OpenShutter() {
    engine::Log::Info("OpenShutter");
    shutterMover->Open();
}

engine::Routine ShutterImageFacade::_InitializeShutterImage() {
    const float moveSeconds = AnimationConfig::Instance()->ShutterMoveDuration;
    // A reference, so the assignments to `position` below move the node itself.
    auto& position = shutterObject->localPosition;
    // The height is set before Close, which remembers where the shutter stands as the height to
    // lift back to. A screen 2000 high gives 1000.
    position = {position.x, static_cast<float>(display->ScreenHeight()) * 0.5f, 100.0f};
    AnimatingStateManager::Instance()->EnterStageAnimating = true;
    shutterMover->Close();
    co_await engine::WaitForSeconds{moveSeconds};
    shutterMover->Open();
    co_await engine::WaitForSeconds{moveSeconds};
    AnimatingStateManager::Instance()->EnterStageAnimating = false;
    // The lift ends in this very frame; stopped first, it cannot undo the move to the resting
    // place.
    shutterMover->Stop();
    position = {position.x, 1280.0f, GameConfig::Instance()->ShutterPositionZ};
}

}  // namespace voxtrench::ShutterImage
