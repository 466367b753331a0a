#pragma once

#include "platform/AdService.hpp"
#include "platform/AddressOpener.hpp"
#include "platform/Display.hpp"
#include "platform/Haptics.hpp"
#include "platform/ObjectStore.hpp"
#include "platform/PreferencesStore.hpp"
#include "platform/ScreenCapture.hpp"
#include "platform/Settings.hpp"
#include "platform/ShareSheet.hpp"
#include "platform/SystemInfo.hpp"
#include "platform/WallClock.hpp"

namespace voxtrench {

// Everything the game reaches outside itself; a backend provides each, the scene hands them on.
struct Platform {
    PreferencesStore& preferences;
    ObjectStore& objectStore;
    AdService& ads;
    ShareSheet& shareSheet;
    ScreenCapture& screenCapture;
    AddressOpener& opener;
    SystemInfo& system;
    Display& display;
    WallClock& clock;
    // What the player or a packager configured: ids, addresses, keys.
    const Settings& settings;
    Haptics& haptics;
};

}  // namespace voxtrench
