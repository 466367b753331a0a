#pragma once

#include <filesystem>
#include <memory>

#include "backends/gles/GlScreenCapture.hpp"
#include "backends/houseads/HouseAdService.hpp"
#include "backends/linux/ClipboardShareSheet.hpp"
#include "backends/linux/XdgAddressOpener.hpp"
#include "platform/GivenSystemInfo.hpp"
#include "platform/Platform.hpp"
#include "platform/ScreenNotice.hpp"
#include "platform/SystemWallClock.hpp"
#include "platform/WindowDisplay.hpp"

namespace voxtrench {

struct DesktopOptions {
    int screenWidth = 540;
    int screenHeight = 960;
    bool japanese = false;
    Settings settings;
};

// What the game reaches outside itself on a desktop: files in the data folder, the machine's
// clock, the window as the screen, house advertisements, the clipboard for sharing, xdg-open for
// addresses and screenshots of the window.
class DesktopPlatform {
public:
    // The ranking's store is the caller's, online or of this machine, and outlives the platform.
    DesktopPlatform(std::filesystem::path dataFolder, ObjectStore& objectStore, DesktopOptions options,
                    ClipboardShareSheet::Clipboard clipboard, GlScreenCapture::Reader reader,
                    ClipboardShareSheet::Now now);
    DesktopPlatform(const DesktopPlatform&) = delete;
    DesktopPlatform& operator=(const DesktopPlatform&) = delete;

    Platform& Get() { return platform_; }
    // After the frame is drawn: screenshots, a resolution request, the ads' and the store's news.
    void EndFrame();

    WindowDisplay& Screen() { return display_; }
    HouseAdService& Ads() { return ads_; }
    ScreenNotice& Notice() { return notice_; }

private:
    SystemWallClock clock_;
    WindowDisplay display_;
    HouseAdService ads_;
    ScreenNotice notice_;
    ClipboardShareSheet shareSheet_;
    GlScreenCapture screenCapture_;
    XdgAddressOpener opener_;
    GivenSystemInfo system_;
    Settings settings_;
    StillHaptics haptics_;
    std::unique_ptr<PreferencesStore> preferences_;
    ObjectStore& objectStore_;
    Platform platform_;
};

}  // namespace voxtrench
