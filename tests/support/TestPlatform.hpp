#pragma once

#include "backends/memory/MemoryObjectStore.hpp"
#include "backends/memory/MemoryPreferencesStore.hpp"
#include "backends/recording/HeadlessClock.hpp"
#include "backends/recording/HeadlessDisplay.hpp"
#include "backends/recording/HeadlessScreenCapture.hpp"
#include "backends/recording/RecordingAddressOpener.hpp"
#include "backends/recording/RecordingHaptics.hpp"
#include "backends/recording/RecordingShareSheet.hpp"
#include "platform/GivenSystemInfo.hpp"
#include "platform/Platform.hpp"

namespace voxtrench::testing {

// Advertising that never serves anything: the builders under test here show no advertisements.
class NoAdService final : public AdService {
public:
    void SetiOSAppPauseOnBackground(bool /*pause*/) override {}
    void Initialize(std::function<void()> onComplete) override { onComplete(); }
    AdSize AdaptiveBannerSize(int /*widthInPixels*/) const override { return {}; }
    AdSize SmartBannerSize() const override { return {}; }
    std::shared_ptr<BannerView> CreateBanner(const std::string& /*unitId*/, AdSize /*size*/) override {
        return nullptr;
    }
    std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& /*unitId*/) override { return nullptr; }
    void Poll() override {}
};

// The headless twin of every platform service, for scene builders under test. The preferences
// are the caller's, so that a holder fixture's store is the one the scene writes to.
struct TestPlatform {
    explicit TestPlatform(PreferencesStore& preferences)
        : platform{preferences, objectStore, ads,   shareSheet, screenCapture, opener,
                   system,      display,     clock, settings,   haptics} {}

    MemoryObjectStore objectStore{1};
    HeadlessClock clock;
    HeadlessDisplay display{1080, 1920};
    NoAdService ads;
    RecordingShareSheet shareSheet;
    HeadlessScreenCapture screenCapture{"."};
    RecordingAddressOpener opener;
    GivenSystemInfo system{false, "1.0.0", "."};
    Settings settings;
    RecordingHaptics haptics;
    Platform platform;
};

}  // namespace voxtrench::testing
