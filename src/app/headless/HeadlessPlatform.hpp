#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "backends/houseads/HouseAdService.hpp"
#include "backends/recording/HeadlessClock.hpp"
#include "backends/recording/HeadlessDisplay.hpp"
#include "backends/recording/HeadlessScreenCapture.hpp"
#include "backends/recording/RecordingAddressOpener.hpp"
#include "backends/recording/RecordingHaptics.hpp"
#include "backends/recording/RecordingShareSheet.hpp"
#include "platform/GivenSystemInfo.hpp"
#include "platform/Platform.hpp"

namespace voxtrench {

// Where a headless run keeps its preferences: a SQLite file in the data folder, as a desktop run
// does, or memory, for runs that must leave nothing behind.
enum class PreferencesKind { File, Memory };

struct HeadlessOptions {
    // A common portrait phone screen.
    int screenWidth = 1080;
    int screenHeight = 1920;
    bool japanese = false;
    std::string version = VOXTRENCH_VERSION;
    // The wall clock's first reading; the real time of launch when none is given.
    std::optional<WallClock::TimePoint> clockStart;
    HouseAdOptions ads;
    Settings settings;
};

// Every service of the platform without a device: the game runs on it unchanged, and tests and
// scripts read back what it would have shown, opened, shared or saved. Its wall clock moves only
// with the frames, so advertising rules play out the same on every run.
class HeadlessPlatform {
public:
    HeadlessPlatform(std::filesystem::path dataFolder, PreferencesKind preferences, ObjectStore& objectStore,
                     HeadlessOptions options = {});
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

    Platform& Get() { return platform_; }

    // The end of a frame, after the draw: writes the screenshots asked for, applies a resolution
    // request, moves the wall clock on by the frame's step and delivers what the ads and the object
    // store have finished. A step that is negative or not a number moves the clock not at all.
    void EndFrame(double dt);

    HeadlessClock& Clock() { return clock_; }
    HeadlessDisplay& Screen() { return display_; }
    HouseAdService& Ads() { return ads_; }
    RecordingShareSheet& Shares() { return shareSheet_; }
    HeadlessScreenCapture& Captures() { return screenCapture_; }
    RecordingAddressOpener& Opener() { return opener_; }
    RecordingHaptics& Haptics() { return haptics_; }
    GivenSystemInfo& System() { return system_; }
    PreferencesStore& Preferences() { return *preferences_; }

private:
    HeadlessClock clock_;
    HeadlessDisplay display_;
    HouseAdService ads_;
    RecordingShareSheet shareSheet_;
    HeadlessScreenCapture screenCapture_;
    RecordingAddressOpener opener_;
    GivenSystemInfo system_;
    Settings settings_;
    RecordingHaptics haptics_;
    std::unique_ptr<PreferencesStore> preferences_;
    ObjectStore& objectStore_;
    Platform platform_;
};

}  // namespace voxtrench
