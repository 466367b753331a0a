/*
 * Loads the whole main scene on a headless platform and checks how it stands after launch: four
 * panels hidden, five facades pointing at one director, and the background music played once. The
 * fixture prepares the random stream and the audio device before it registers and loads the scene,
 * then runs a single frame. The tests read the result back from that runtime by node name, by
 * component type, or from the plays the device recorded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/headless/HeadlessPlatform.hpp"
#include "audio/BgmFacade.hpp"
#include "backends/memory/MemoryObjectStore.hpp"
#include "backends/recording/HeadlessAudioDevice.hpp"
#include "director/GameDirectorFacade.hpp"
#include "engine/Log.hpp"
#include "engine/ui/PanelGroup.hpp"
#include "records/GameRecordCanvas/GameRecordCanvasFacade.hpp"
#include "records/GameRecordCanvas/GameRecordCanvasNames.hpp"
#include "scene/MainScene.hpp"
#include "ui/GameReviewCanvas/GameReviewCanvasFacade.hpp"
#include "ui/GameReviewCanvas/GameReviewCanvasNames.hpp"
#include "ui/GameUIFacade.hpp"
#include "ui/InformationCanvas/InformationCanvasFacade.hpp"
#include "ui/InformationCanvas/InformationCanvasNames.hpp"
#include "ui/ShowRuleCanvas/ShowRuleCanvasFacade.hpp"
#include "ui/ShowRuleCanvas/ShowRuleCanvasNames.hpp"

namespace voxtrench {
namespace {

// The panels and the sound as the whole main scene builds and starts them.
class MainScenePanelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Seeded before the load, so that random numbers drawn while the scene is built are the
        // same on each run.
        runtime.Random() = engine::RandomStream::Seeded(1);
        runtime.SetAudioDevice(&device);
        RegisterScenes(runtime, platform.Get());
        scene = &runtime.LoadScene(kMainSceneName);
        // A frame of zero seconds runs the scene once without moving game time on.
        runtime.Frame(0.0f);
    }

    engine::LogCapture quietLog;
    // Members are destroyed in reverse order, so the runtime goes before the platform and the
    // device it was handed by pointer. The platform in turn must come after the object store it is
    // built with.
    HeadlessAudioDevice device;
    MemoryObjectStore objectStore{1};
    HeadlessPlatform platform{std::filesystem::temp_directory_path(), PreferencesKind::Memory, objectStore};
    engine::Runtime runtime;
    engine::Scene* scene = nullptr;
};

TEST_F(MainScenePanelsTest, PanelsStartHiddenAndEveryFacadeKnowsTheDirector) {
    for (const char* name : {InformationCanvas::kPanelName, ShowRuleCanvas::kPanelName, GameReviewCanvas::kPanelName,
                             GameRecordCanvas::kPanelName}) {
        const engine::Node* panel = runtime.FindNode(name);
        ASSERT_NE(panel, nullptr) << name;
        EXPECT_FALSE(panel->ActiveSelf()) << name;
        EXPECT_EQ(panel->GetComponent<engine::PanelGroup>()->alpha, 0.0f) << name;
    }
    // The director is found once and compared by address, so a facade left null or tied to a
    // second director fails.
    const GameDirectorFacade* director = scene->FindComponent<GameDirectorFacade>();
    ASSERT_NE(director, nullptr);
    EXPECT_EQ(scene->FindComponent<GameUI::GameUIFacade>()->gameDirectorFacade, director);
    EXPECT_EQ(scene->FindComponent<InformationCanvas::InformationCanvasFacade>()->gameDirectorFacade, director);
    EXPECT_EQ(scene->FindComponent<ShowRuleCanvas::ShowRuleCanvasFacade>()->gameDirectorFacade, director);
    EXPECT_EQ(scene->FindComponent<GameReviewCanvas::GameReviewCanvasFacade>()->gameDirectorFacade, director);
    EXPECT_EQ(scene->FindComponent<GameRecordCanvas::GameRecordCanvasFacade>()->gameDirectorFacade, director);
}

TEST_F(MainScenePanelsTest, TheMusicStartsOnceAtLaunch) {
    // A second frame, this time with time passing: music that started again on each frame would be
    // counted twice.
    runtime.Frame(0.1f);
    const auto plays = device.Plays();
    EXPECT_EQ(std::count(plays.begin(), plays.end(), "bgm"), 1);
}

}  // namespace
}  // namespace voxtrench
