/*
 * Builds the desktop's services and gathers them in platform_, through which the game reaches
 * them. EndFrame drives those that have work to do between frames.
 */
#include "app/desktop/DesktopPlatform.hpp"

#include "backends/sqlite/SqlitePreferencesStore.hpp"

namespace voxtrench {
// The object store stays the caller's and must outlive this object, since EndFrame polls it. The
// data folder is shared by the screen capture, the system information and the preferences.
DesktopPlatform::DesktopPlatform(std::filesystem::path dataFolder, ObjectStore& objectStore, DesktopOptions options,
                                 ClipboardShareSheet::Clipboard clipboard, GlScreenCapture::Reader reader,
                                 ClipboardShareSheet::Now now)
    : display_(options.screenWidth, options.screenHeight),
      ads_(clock_, display_),
      shareSheet_(std::move(clipboard), notice_, std::move(now)),
      screenCapture_(dataFolder, std::move(reader)),
      system_(options.japanese, VOXTRENCH_VERSION, dataFolder.string()),
      settings_(std::move(options.settings)),
      preferences_(std::make_unique<SqlitePreferencesStore>(dataFolder / SqlitePreferencesStore::kFileName)),
      objectStore_(objectStore),
      platform_{*preferences_, objectStore_, ads_,   shareSheet_, screenCapture_, opener_,
                system_,       display_,     clock_, settings_,   haptics_} {}

// Has to be called every frame, or captures stay unwritten and the advertisements and the store
// are not polled.
void DesktopPlatform::EndFrame() {
    screenCapture_.WritePending();
    display_.EndFrame();
    ads_.Poll();
    objectStore_.Poll();
}

}  // namespace voxtrench
