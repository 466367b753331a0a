/*
 * Builds the browser's services, gathers them in the Platform the game is given, and does their
 * work at the end of each frame, from pending screenshots to polling the advertisements and the
 * store.
 */
#include "app/web/WebPlatform.hpp"

#include <filesystem>

#include "backends/browser/StoragePreferencesStore.hpp"
#include "backends/browser/page/BrowserPage.hpp"

namespace voxtrench {
namespace {

// The page's insets, in CSS pixels from the top, as a rectangle of screen pixels from the bottom.
SafeAreaRect SafeAreaOf(const WebOptions& options) {
    const BrowserPage::Insets insets = BrowserPage::SafeAreaInsets();
    const auto ratio = static_cast<float>(options.pixelRatio);
    const auto width = static_cast<float>(options.screenWidth);
    const auto height = static_cast<float>(options.screenHeight);
    // With a ratio of 3, a height of 1920 and insets of 40 above and 20 below, y is 60 and the
    // height 1920 - 180 = 1740.
    return {insets.left * ratio, insets.bottom * ratio, width - (insets.left + insets.right) * ratio,
            height - (insets.top + insets.bottom) * ratio};
}

bool IsJapanese(const std::string& language) {
    return language == "ja" || language.rfind("ja-", 0) == 0;
}

std::filesystem::path DataFolder() {
    std::error_code ignored;
    // The error_code overload reports a failure without throwing, so construction goes on.
    std::filesystem::create_directories(WebPlatform::kDataFolder, ignored);
    return WebPlatform::kDataFolder;
}

}  // namespace

// Members are built in the order the header declares them, so clock_ and display_ must stay above
// ads_, storage_ above preferences_, and platform_ below everything it is given.
WebPlatform::WebPlatform(ObjectStore& objectStore, WebOptions options, GlScreenCapture::Reader reader,
                         WebShareSheet::Now now)
    : display_(options.screenWidth, options.screenHeight, SafeAreaOf(options)),
      ads_(clock_, display_),
      shareSheet_(notice_, std::move(now)),
      screenCapture_(DataFolder(), std::move(reader)),
      system_(IsJapanese(BrowserPage::Language()), VOXTRENCH_VERSION, kDataFolder),
      settings_(std::move(options.settings)),
      preferences_(std::make_unique<StoragePreferencesStore>(storage_)),
      objectStore_(objectStore),
      platform_{*preferences_, objectStore_, ads_,   shareSheet_, screenCapture_, opener_,
                system_,       display_,     clock_, settings_,   haptics_} {}

void WebPlatform::EndFrame() {
    screenCapture_.WritePending();
    display_.EndFrame();
    ads_.Poll();
    objectStore_.Poll();
}

}  // namespace voxtrench
