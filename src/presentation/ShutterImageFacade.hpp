#pragma once

#include "engine/Component.hpp"
#include "engine/Node.hpp"
#include "engine/Routine.hpp"
#include "platform/Display.hpp"

namespace voxtrench::ShutterImage {

class ShutterMover;

// The director's way to the shutter, and the shutter that opens the launch.
class ShutterImageFacade final : public engine::Component {
public:
    ShutterMover* shutterMover = nullptr;
    engine::Node* shutterObject = nullptr;
    const Display* display = nullptr;

    // Starts the launch's closing and opening of the shutter and returns at once; it holds
    // EnterStageAnimating while it runs.
    void InitializeShutterImage();
    void CloseShutter();
    void OpenShutter();

private:
    engine::Routine _InitializeShutterImage();
};

}  // namespace voxtrench::ShutterImage
