#pragma once

#include <string>
#include <string_view>

#include "engine/Log.hpp"
#include "engine/Math.hpp"
#include "presentation/BackgroundImagesFacade.hpp"
#include "presentation/MineFieldsFacade.hpp"
#include "presentation/ShutterImageFacade.hpp"
#include "scene/Builders.hpp"
#include "support/HolderFixture.hpp"
#include "support/TestPlatform.hpp"
#include "ui/ScreenSizeManager.hpp"

namespace voxtrench::testing {

// The holders and the real stage on a 1080 by 1920 screen, after the frame in which everything
// started: four cubes with the title look, EASY current, nothing moving.
class StageFixture : public HolderFixture {
protected:
    static constexpr float kFrame = 1.0f / 64.0f;

    void SetUp() override {
        HolderFixture::SetUp();
        auto& screen = scene->CreateNode("Screen").AddComponent<ScreenSizeManager>();
        screen.OriginalScreenWidth = display.ScreenWidth();
        screen.OriginalScreenHeight = display.ScreenHeight();
        SceneContext context{.scene = *scene, .platform = platform, .director = nullptr};
        BuildStage(context);
        mineFields = context.facades.mineFieldsFacade;
        backgrounds = context.facades.backgroundImagesFacade;
        shutter = context.facades.shutterImageFacade;
        scene->AwakePending();
        runtime.Frame(0.0f);
    }

    // Runs frames of kFrame until at least `seconds` of game time have gone by.
    void Run(double seconds) {
        for (double elapsed = 0.0; elapsed < seconds - 1e-9; elapsed += kFrame)
            runtime.Frame(kFrame);
    }
    // A tween played during a frame reads its start in that frame's tween step and moves from
    // the next; this frame takes no time, so that a tween's clock starts with the following Run.
    void StartTweens() { runtime.Frame(0.0f); }

    engine::Node& Named(const std::string& name) const { return *scene->Find(name); }
    static const char* CubeName(GameLevel level) {
        switch (level) {
            case GameLevel::EASY:
                return "MinesField_Easy";
            case GameLevel::NORMAL:
                return "MinesField_Normal";
            case GameLevel::HARD:
                return "MinesField_Hard";
            case GameLevel::EXPERT:
                return "MinesField_Expert";
        }
        return "";
    }
    engine::Node& Cube(GameLevel level) const { return Named(CubeName(level)); }
    engine::Node& Cell(GameLevel level, int x, int y, int z) const {
        return *Cube(level).Find("point" + std::to_string(x) + "_" + std::to_string(y) + "_" + std::to_string(z));
    }
    engine::Node& Part(GameLevel level, int x, int y, int z, const char* part) const {
        return *Cell(level, x, y, z).Find(part);
    }
    // Whether a line of this level contains `part`.
    static bool Mentions(const engine::LogCapture& log, engine::LogLevel level, std::string_view part) {
        for (const auto& line : log.Lines()) {
            if (line.level == level && line.text.find(part) != std::string::npos) return true;
        }
        return false;
    }
    glm::quat DefaultRotation() const { return engine::QuatFromEuler(config->MinefieldDefaultRotation); }

    TestPlatform test{store};
    HeadlessDisplay& display = test.display;
    Platform& platform = test.platform;

    MineFieldsFacade* mineFields = nullptr;
    BackgroundImages::BackgroundImagesFacade* backgrounds = nullptr;
    ShutterImage::ShutterImageFacade* shutter = nullptr;
};

}  // namespace voxtrench::testing
