/*
 * Passes each request on to the component that carries it out, after logging its name;
 * StopAndReset calls two in turn. The facade keeps no state besides its pointers, and a pointer
 * must be set before a method that uses it is called.
 */
#include "presentation/MineFieldsFacade.hpp"

#include "engine/Log.hpp"
#include "presentation/MineField90Rotator.hpp"
#include "presentation/MineFieldMaterialSetter.hpp"
#include "presentation/MineFieldsAutomaticallyRotator.hpp"
#include "presentation/MineFieldsInitializer.hpp"
#include "presentation/MineFieldsMover.hpp"
#include "presentation/MineFieldsResetter.hpp"

namespace voxtrench {

void MineFieldsFacade::MoveFollowing() {
    engine::Log::Info("MoveFollowing");
    mineFieldsMover->Move(LevelSelectDirection::FOLLOWING);
}

void MineFieldsFacade::MovePrevious() {
    engine::Log::Info("MovePrevious");
    mineFieldsMover->Move(LevelSelectDirection::PREVIOUS);
}

void MineFieldsFacade::StopAndReset() {
    engine::Log::Info("StopAndReset");
    // The spins end before the reset, because one still running would turn its cube away from the
    // default orientation again.
    mineFieldsAutomaticallyRotator->StopRotate();
    mineFieldsResetter->Reset();
}

void MineFieldsFacade::SetMineFieldMaterial() {
    engine::Log::Info("SetMineFieldMaterial");
    mineFieldMaterialSetter->Set();
}

void MineFieldsFacade::RotateMineFields90(Rotate90Direction rotateDirection, std::function<void()> callback) {
    engine::Log::Info("RotateMineFields90");
    // The callback is handed over to the rotator and is not run here.
    mineField90Rotator->Rotate(rotateDirection, std::move(callback));
}

void MineFieldsFacade::InitializeMinesField() {
    engine::Log::Info("InitializeMinesField");
    mineFieldsInitializer->Initialize();
}

void MineFieldsFacade::RotateMineFieldsAutomatically() {
    engine::Log::Info("RotateMineFieldsAutomatically");
    mineFieldsAutomaticallyRotator->Rotate();
}

}  // namespace voxtrench
