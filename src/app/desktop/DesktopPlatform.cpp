#include "app/desktop/DesktopPlatform.hpp"

#include "backends/curl/CurlHttpClient.hpp"
#include "backends/rest/RestObjectStore.hpp"
#include "backends/rest/RestObjectStoreSettings.hpp"
#include "backends/sqlite/SqliteObjectStore.hpp"
#include "backends/sqlite/SqlitePreferencesStore.hpp"

namespace voxtrench {
namespace {

// The ranking goes online when a store address is configured, else it is a board of this machine.
std::unique_ptr<ObjectStore> MakeObjectStore(const Settings& settings, const std::filesystem::path& dataFolder) {
    if (const auto online = RestObjectStoreSettings::Read(settings)) {
        return std::make_unique<RestObjectStore>(*online, std::make_unique<CurlHttpClient>());
    }
    return std::make_unique<SqliteObjectStore>(dataFolder / SqliteObjectStore::kFileName);
}

}  // namespace

DesktopPlatform::DesktopPlatform(std::filesystem::path dataFolder, DesktopOptions options,
                                 ClipboardShareSheet::Clipboard clipboard, GlScreenCapture::Reader reader,
                                 ClipboardShareSheet::Now now)
    : display_(options.screenWidth, options.screenHeight),
      ads_(clock_, display_),
      shareSheet_(std::move(clipboard), notice_, std::move(now)),
      screenCapture_(dataFolder, std::move(reader)),
      system_(options.japanese, VOXTRENCH_VERSION, dataFolder.string()),
      settings_(std::move(options.settings)),
      preferences_(std::make_unique<SqlitePreferencesStore>(dataFolder / SqlitePreferencesStore::kFileName)),
      objectStore_(MakeObjectStore(settings_, dataFolder)),
      platform_{*preferences_, *objectStore_, ads_,     shareSheet_, screenCapture_,
                opener_,       system_,       display_, clock_,      settings_} {}

void DesktopPlatform::EndFrame() {
    screenCapture_.WritePending();
    display_.EndFrame();
    ads_.Poll();
    objectStore_->Poll();
}

}  // namespace voxtrench
