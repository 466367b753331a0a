/*
 * Builds the main screen over in-memory and recording services, so UI tests can run frames and
 * inspect nodes without a device. SetUp fills a scene through the builders and keeps pointers to
 * the canvas and facades; tests then switch screens, advance frames and look nodes up by name. The
 * services, the platform that bundles them and the runtime are members, so each test starts with
 * new ones.
 */
#pragma once

#include <gtest/gtest.h>

#include <glm/vec2.hpp>
#include <string_view>

#include "backends/memory/MemoryObjectStore.hpp"
#include "backends/memory/MemoryPreferencesStore.hpp"
#include "backends/recording/HeadlessClock.hpp"
#include "backends/recording/HeadlessDisplay.hpp"
#include "backends/recording/HeadlessScreenCapture.hpp"
#include "backends/recording/RecordingAddressOpener.hpp"
#include "backends/recording/RecordingHaptics.hpp"
#include "backends/recording/RecordingShareSheet.hpp"
#include "core/Holders.hpp"
#include "engine/Log.hpp"
#include "engine/Runtime.hpp"
#include "engine/ui/RectLayout.hpp"
#include "engine/ui/SafeArea.hpp"
#include "platform/GivenSystemInfo.hpp"
#include "scene/Builders.hpp"
#include "ui/DebugLogSetting.hpp"
#include "ui/GameUIFacade.hpp"

namespace voxtrench::testing {

// The main screen needs no advertisement; this one never has any to give.
class NoAdService final : public AdService {
public:
    void SetiOSAppPauseOnBackground(bool) override {}
    // The callback is dropped without being called, so nothing that waits for it will run.
    void Initialize(std::function<void()>) override {}
    AdSize AdaptiveBannerSize(int) const override { return {}; }
    AdSize SmartBannerSize() const override { return {}; }
    std::shared_ptr<BannerView> CreateBanner(const std::string&, AdSize) override { return {}; }
    std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string&) override { return {}; }
    void Poll() override {}
};

// The holders and the main screen's UI as the game builds them, over headless services, with no
// director: a press that reaches the facade is reported in the log.
class UISceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the builders run, so logging is already on while the holders and the UI are
        // built.
        settings.Set(kLogSetting, "on", "the tests");
        scene = &runtime.CreateScene("Main");
        SceneContext context{.scene = *scene, .platform = platform, .director = nullptr};
        BuildHolders(context);
        BuildGameUI(context);
        // Read only after both builders have run, because they fill the context in.
        canvas = context.canvas;
        gameUIFacade = context.facades.gameUIFacade;
        gameResolutionFacade = context.facades.gameResolutionFacade;
        scene->AwakePending();
        // A first frame without game time, so tests begin with a screen that has been through one
        // update.
        Frame(0.0f);
    }

    void Frame(float dt = 1.0f / 60.0f) {
        runtime.Frame(dt);
        display.EndFrame();
    }

    // SetGameUI takes no arguments, so the scene and level must be in their singletons before the
    // call.
    void ShowScreen(GameScene gameScene, GameLevel level = GameLevel::EASY) {
        CurrentSceneManager::Instance()->CurrentScene = gameScene;
        CurrentLevelManager::Instance()->CurrentLevel = level;
        gameUIFacade->SetGameUI();
    }

    engine::Node& UINode(std::string_view name) const {
        engine::Node* node = canvas->FindDeep(name);
        if (node == nullptr) ADD_FAILURE() << "no UI node " << name;
        return *node;
    }

    // A hidden node must still be found by name; a missing one counts as a test failure, not as
    // hidden.
    bool Shown(std::string_view name) const { return UINode(name).ActiveSelf(); }

    // A rectangle at x 100 with width 40 has its centre at x 120.
    glm::vec2 CentreOf(std::string_view name) const {
        const engine::Rect rect = UINode(name).GetComponent<engine::RectLayout>()->WorldRect();
        return {rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f};
    }

    // Keeps the screen's own log lines out of the test output; a test's capture sees them.
    engine::LogCapture quietLog;
    MemoryPreferencesStore preferences;
    MemoryObjectStore objectStore{1};
    HeadlessClock clock;
    HeadlessDisplay display{1080, 1920};
    NoAdService ads;
    RecordingShareSheet shareSheet;
    HeadlessScreenCapture screenCapture{"unused-capture-folder"};
    RecordingAddressOpener opener;
    GivenSystemInfo system{false, "1.4.2", "unused-data-folder"};
    Settings settings;
    RecordingHaptics haptics;
    // Declared after the services it is built from, since members are initialised in declaration
    // order.
    Platform platform{preferences, objectStore, ads,   shareSheet, screenCapture, opener,
                      system,      display,     clock, settings,   haptics};

    // Declared after the services and the platform, so it is destroyed before them and its scene
    // never outlives what it uses.
    engine::Runtime runtime;
    // This pointer and those below are null until SetUp and own nothing.
    engine::Scene* scene = nullptr;
    engine::Node* canvas = nullptr;
    GameUI::GameUIFacade* gameUIFacade = nullptr;
    GameResolution::GameResolutionFacade* gameResolutionFacade = nullptr;
};

}  // namespace voxtrench::testing
