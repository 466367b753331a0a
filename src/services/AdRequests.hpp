#pragma once

#include <string>

#include "core/GameConfig.hpp"
#include "platform/AdService.hpp"
#include "ui/DebugModeManager.hpp"

namespace voxtrench::AdMob {

// A request with every test device of the configuration, in its order.
inline AdRequest BuildAdRequest(const GameConfig& config) {
    return AdRequest{config.TestDeviceIDs};
}

// The unit id for the run's mode: the network's test unit in test mode, the game's own otherwise.
inline const std::string& ChooseUnitId(const std::string& normal, const std::string& test) {
    const auto* debug = DebugModeManager::Instance();
    return debug && debug->IsTestAdMode ? test : normal;
}

}  // namespace voxtrench::AdMob
