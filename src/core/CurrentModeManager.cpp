#include "core/CurrentModeManager.hpp"

#include <string>

#include "core/ModeNames.hpp"
#include "engine/Log.hpp"

namespace voxtrench {

void CurrentModeManager::Start() {
    if (chosen_ || preferences == nullptr) return;
    if (const auto kept = ParseMode(preferences->GetString(kModeKey))) CurrentMode = *kept;
}

void CurrentModeManager::Choose(GameMode mode) {
    CurrentMode = mode;
    chosen_ = true;
    if (preferences == nullptr) return;
    const bool kept = preferences->Update([&](PreferencesStore& store) { store.SetString(kModeKey, ModeName(mode)); });
    // The choice still holds for this run; only the next launch starts from the one kept before.
    if (!kept) engine::Log::Warning("The mode chosen could not be kept for the next launch.");
}

}  // namespace voxtrench
