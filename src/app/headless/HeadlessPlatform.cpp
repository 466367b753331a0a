#include "app/headless/HeadlessPlatform.hpp"

#include <chrono>
#include <cmath>
#include <utility>

#include "backends/memory/MemoryPreferencesStore.hpp"
#include "backends/sqlite/SqlitePreferencesStore.hpp"

namespace voxtrench {
namespace {

std::unique_ptr<PreferencesStore> MakePreferences(PreferencesKind kind, const std::filesystem::path& dataFolder) {
    if (kind == PreferencesKind::Memory) return std::make_unique<MemoryPreferencesStore>();
    return std::make_unique<SqlitePreferencesStore>(dataFolder / SqlitePreferencesStore::kFileName);
}

}  // namespace

// Members are built in declaration order: ads_ takes clock_ and display_, and platform_ is filled
// from the others, so it has to stay last.
HeadlessPlatform::HeadlessPlatform(std::filesystem::path dataFolder, PreferencesKind preferences,
                                   ObjectStore& objectStore, HeadlessOptions options)
    : clock_(options.clockStart.value_or(std::chrono::system_clock::now())),
      display_(options.screenWidth, options.screenHeight),
      ads_(clock_, display_, options.ads),
      screenCapture_(dataFolder),
      system_(options.japanese, options.version, dataFolder.string()),
      settings_(std::move(options.settings)),
      preferences_(MakePreferences(preferences, dataFolder)),
      objectStore_(objectStore),
      platform_{*preferences_, objectStore_, ads_,   shareSheet_, screenCapture_, opener_,
                system_,       display_,     clock_, settings_,   haptics_} {}

void HeadlessPlatform::EndFrame(double dt) {
    screenCapture_.WritePending();
    display_.EndFrame();
    // An infinite step is dropped as well, and the clock moves before the ads are polled.
    if (std::isfinite(dt) && dt > 0.0) clock_.Advance(dt);
    ads_.Poll();
    objectStore_.Poll();
}

}  // namespace voxtrench
