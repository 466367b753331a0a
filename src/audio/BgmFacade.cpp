/*
 * Logs each call and passes it on; both pointers must be set before it.
 */
#include "audio/BgmFacade.hpp"

#include "engine/Log.hpp"

namespace voxtrench {

void BgmFacade::ChangeBgmPitch() {
    engine::Log::Info("ChangeBgmPitch");
    bgmPitchChanger->Change();
}

void BgmFacade::SetIsOn() {
    engine::Log::Info("SetIsOn");
    bgmPlayer->SetIsOn();
}

}  // namespace voxtrench
