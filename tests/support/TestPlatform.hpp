#pragma once

#include "backends/headless/HeadlessClock.hpp"
#include "backends/headless/HeadlessDisplay.hpp"
#include "backends/headless/HeadlessScreenCapture.hpp"
#include "backends/headless/HeadlessSystemInfo.hpp"
#include "backends/headless/MemoryObjectStore.hpp"
#include "backends/headless/MemoryPreferencesStore.hpp"
#include "backends/headless/RecordingAddressOpener.hpp"
#include "backends/headless/RecordingShareSheet.hpp"
#include "platform/Platform.hpp"

namespace voxtrench::testing {

// Advertising that never serves anything: the builders under test here show no advertisements.
class NoAdService final : public AdService {
  public:
    void SetiOSAppPauseOnBackground(bool /*pause*/) override {}
    void Initialize(std::function<void()> onComplete) override { onComplete(); }
    AdSize AdaptiveBannerSize(int /*widthInPixels*/) const override { return {}; }
    AdSize SmartBannerSize() const override { return {}; }
    std::shared_ptr<BannerView> CreateBanner(const std::string& /*unitId*/,
                                             AdSize /*size*/) override {
        return nullptr;
    }
    std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& /*unitId*/) override {
        return nullptr;
    }
    void Poll() override {}
};

// The headless twin of every platform service, for scene builders under test. The preferences
// are the caller's, so that a holder fixture's store is the one the scene writes to.
struct TestPlatform {
    explicit TestPlatform(PreferencesStore& preferences)
        : platform{preferences, objectStore, ads,     shareSheet, screenCapture,
                   opener,      system,      display, clock, settings} {}

    MemoryObjectStore objectStore{1};
    HeadlessClock clock;
    HeadlessDisplay display{1080, 1920};
    NoAdService ads;
    RecordingShareSheet shareSheet;
    HeadlessScreenCapture screenCapture{"."};
    RecordingAddressOpener opener;
    HeadlessSystemInfo system{false, "1.0.0", "."};
    Settings settings;
    Platform platform;
};

}  // namespace voxtrench::testing
