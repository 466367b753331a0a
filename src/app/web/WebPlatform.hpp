#pragma once

#include <memory>

#include "backends/browser/page/BrowserStorage.hpp"
#include "backends/browser/page/PageHaptics.hpp"
#include "backends/browser/page/WebAddressOpener.hpp"
#include "backends/browser/page/WebShareSheet.hpp"
#include "backends/gles/GlScreenCapture.hpp"
#include "backends/houseads/HouseAdService.hpp"
#include "platform/GivenSystemInfo.hpp"
#include "platform/Platform.hpp"
#include "platform/ScreenNotice.hpp"
#include "platform/SystemWallClock.hpp"
#include "platform/WindowDisplay.hpp"

namespace voxtrench {

struct WebOptions {
    // The screen the game lays itself out on when it starts.
    int screenWidth = 1080;
    int screenHeight = 1920;
    // Screen pixels per CSS pixel, to place the page's safe area on the screen.
    double pixelRatio = 1.0;
    Settings settings;
};

// What the game reaches outside itself in a browser: the page's storage for the preferences, the
// ranking's store it is given (the server's REST API over fetch, or the board of this device in
// the page's storage); the canvas as the screen, house advertisements, the Web Share API,
// new tabs for addresses, and screenshots kept in the page's memory for the share sheet.
class WebPlatform {
public:
    // The ranking's store is the caller's and outlives the platform.
    WebPlatform(ObjectStore& objectStore, WebOptions options, GlScreenCapture::Reader reader, WebShareSheet::Now now);
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;

    Platform& Get() { return platform_; }
    // After the frame is drawn: screenshots, a resolution request, the ads' and the store's news.
    void EndFrame();

    WindowDisplay& Screen() { return display_; }
    HouseAdService& Ads() { return ads_; }
    ScreenNotice& Notice() { return notice_; }
    const WebShareSheet& Shares() const { return shareSheet_; }
    const WebAddressOpener& Opener() const { return opener_; }

    // The folder, in the page's memory, that screenshots are written to.
    static constexpr const char* kDataFolder = "/voxtrench";

private:
    SystemWallClock clock_;
    WindowDisplay display_;
    HouseAdService ads_;
    ScreenNotice notice_;
    WebShareSheet shareSheet_;
    GlScreenCapture screenCapture_;
    WebAddressOpener opener_;
    GivenSystemInfo system_;
    Settings settings_;
    PageHaptics haptics_;
    BrowserStorage storage_;
    std::unique_ptr<PreferencesStore> preferences_;
    ObjectStore& objectStore_;
    Platform platform_;
};

}  // namespace voxtrench
