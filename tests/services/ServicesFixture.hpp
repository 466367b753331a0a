#pragma once

#include <memory>

#include "backends/TempFolder.hpp"
#include "backends/headless/HeadlessClock.hpp"
#include "backends/headless/HeadlessDisplay.hpp"
#include "backends/headless/HeadlessScreenCapture.hpp"
#include "backends/headless/HeadlessSystemInfo.hpp"
#include "backends/headless/MemoryObjectStore.hpp"
#include "backends/headless/RecordingAddressOpener.hpp"
#include "backends/headless/RecordingShareSheet.hpp"
#include "engine/Log.hpp"
#include "scene/Builders.hpp"
#include "scene/RankingScene.hpp"
#include "services/FakeAdService.hpp"
#include "support/HolderFixture.hpp"
#include "ui/DebugModeManager.hpp"

namespace voxtrench::testing {

// The holders, the real services part of the game scene and the real "Ranking" scene, over
// headless devices; every frame polls the store, as the main loop does.
class ServicesFixture : public HolderFixture {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        HolderFixture::SetUp();
        debug = &scene->CreateNode("Debug").AddComponent<DebugModeManager>();
        // Every field named, as the warnings ask: the canvas, the fourteen facades, the director's.
        SceneContext context{*scene, platform, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}};
        BuildServices(context);
        gameRankingFacade = context.gameRankingFacade;
        socialConnectorFacade = context.socialConnectorFacade;
        adMobFacade = context.adMobFacade;
        scene->AwakePending();
        RegisterRankingScene(runtime, platform);
        Frames(1);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            objects.Poll();
            runtime.Frame(kFrame);
            display.EndFrame();
        }
    }

    engine::LogCapture log;
    MemoryObjectStore objects{7};
    FakeAdService ads;
    RecordingShareSheet shareSheet;
    TempFolder dataFolder;
    HeadlessScreenCapture capture{dataFolder.Path()};
    RecordingAddressOpener opener;
    HeadlessSystemInfo system{false, "1.0", dataFolder.Path().string()};
    HeadlessDisplay display{1080, 1920};
    HeadlessClock clock;
    Settings settings;
    Platform platform{store, objects, ads, shareSheet, capture, opener, system, display, clock, settings};

    DebugModeManager* debug = nullptr;
    GameRanking::GameRankingFacade* gameRankingFacade = nullptr;
    MySocialConnector::SocialConnectorFacade* socialConnectorFacade = nullptr;
    AdMob::AdMobFacade* adMobFacade = nullptr;
};

}  // namespace voxtrench::testing
