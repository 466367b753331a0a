#pragma once

#include <memory>

#include "backends/houseads/HouseAdService.hpp"
#include "backends/memory/MemoryObjectStore.hpp"
#include "backends/recording/HeadlessClock.hpp"
#include "backends/recording/HeadlessDisplay.hpp"
#include "backends/recording/HeadlessScreenCapture.hpp"
#include "backends/recording/RecordingAddressOpener.hpp"
#include "backends/recording/RecordingHaptics.hpp"
#include "backends/recording/RecordingShareSheet.hpp"
#include "engine/Log.hpp"
#include "platform/GivenSystemInfo.hpp"
#include "scene/Builders.hpp"
#include "scene/RankingScene.hpp"
#include "services/FakeAdService.hpp"
#include "support/HolderFixture.hpp"
#include "support/TempFolder.hpp"
#include "ui/DebugModeManager.hpp"

namespace voxtrench::testing {

template <class Ads>
Ads MakeAds(const WallClock& clock, const Display& display);

template <>
inline FakeAdService MakeAds(const WallClock& /*clock*/, const Display& /*display*/) {
    return {};
}

// Loads answer in the frame after they were asked, so a test needs no waiting.
template <>
inline HouseAdService MakeAds(const WallClock& clock, const Display& display) {
    return HouseAdService(clock, display, HouseAdOptions{.loadDelaySeconds = 0.0, .density = 0.0f});
}

// The holders, the real services part of the game scene and the real "Ranking" scene, over
// headless devices and the advertising SDK `Ads`; every frame polls the store and the ads, as the
// main loop does.
template <class Ads>
class BasicServicesFixture : public HolderFixture {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        HolderFixture::SetUp();
        debug = &scene->CreateNode("Debug").AddComponent<DebugModeManager>();
        SceneContext context{.scene = *scene, .platform = platform, .director = nullptr};
        BuildServices(context);
        gameRankingFacade = context.facades.gameRankingFacade;
        socialConnectorFacade = context.facades.socialConnectorFacade;
        adMobFacade = context.facades.adMobFacade;
        scene->AwakePending();
        RegisterRankingScene(runtime, platform);
        Frames(1);
    }

    // The scenes go before the devices they hold on to, as they do when the game quits.
    void TearDown() override {
        for (const auto& loaded : runtime.Scenes())
            runtime.UnloadScene(loaded->Name());
        runtime.Frame(0.0f);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            objects.Poll();
            ads.Poll();
            runtime.Frame(kFrame);
            display.EndFrame();
        }
    }

    engine::LogCapture log;
    MemoryObjectStore objects{7};
    HeadlessClock clock;
    HeadlessDisplay display{1080, 1920};
    Ads ads{MakeAds<Ads>(clock, display)};
    RecordingShareSheet shareSheet;
    TempFolder dataFolder;
    HeadlessScreenCapture capture{dataFolder.Path()};
    RecordingAddressOpener opener;
    GivenSystemInfo system{false, "1.0", dataFolder.Path().string()};
    Settings settings;
    RecordingHaptics haptics;
    Platform platform{store, objects, ads, shareSheet, capture, opener, system, display, clock, settings, haptics};

    DebugModeManager* debug = nullptr;
    GameRanking::GameRankingFacade* gameRankingFacade = nullptr;
    MySocialConnector::SocialConnectorFacade* socialConnectorFacade = nullptr;
    AdMob::AdMobFacade* adMobFacade = nullptr;
};

using ServicesFixture = BasicServicesFixture<FakeAdService>;

}  // namespace voxtrench::testing
