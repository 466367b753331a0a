#pragma once

#include <cmath>
#include <filesystem>
#include <optional>
#include <string_view>

#include "app/headless/HeadlessPlatform.hpp"
#include "backends/memory/MemoryObjectStore.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/PanelGroup.hpp"
#include "engine/ui/TextLabel.hpp"
#include "records/GameRecordCanvas/GameRecordCanvasFacade.hpp"
#include "scene/Builders.hpp"
#include "support/HolderFixture.hpp"
#include "ui/GameReviewCanvas/GameReviewCanvasFacade.hpp"
#include "ui/InformationCanvas/InformationCanvasFacade.hpp"
#include "ui/ShowRuleCanvas/ShowRuleCanvasFacade.hpp"

namespace voxtrench::testing {

// The holders, a bare canvas and the four overlay panels, started and waiting for a press.
class PanelsFixture : public HolderFixture {
protected:
    static constexpr float kStep = 0.1f;

    void SetUp() override {
        HolderFixture::SetUp();
        engine::Node& canvas = scene->CreateNode("Canvas");
        canvas.AddComponent<engine::Canvas>();
        context.emplace(SceneContext{.scene = *scene, .platform = platform.Get(), .director = nullptr});
        context->canvas = &canvas;
        BuildPanels(*context);
        scene->AwakePending();
        runtime.Frame(0.0f);
    }

    engine::Node& Panel(std::string_view name) const { return *context->canvas->Find(name); }
    float Alpha(std::string_view name) const { return Panel(name).GetComponent<engine::PanelGroup>()->alpha; }
    AnimatingStateManager& Flags() const { return *AnimatingStateManager::Instance(); }
    const std::string& Text(std::string_view node) const {
        return context->canvas->FindDeep(node)->GetComponent<engine::TextLabel>()->text;
    }

    // Frames of kStep until `seconds` of game time have passed.
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kStep)); i < n; ++i)
            runtime.Frame(kStep);
    }

    // Keeps the panels' log lines out of the test output.
    engine::LogCapture quietLog;
    MemoryObjectStore objectStore{1};
    HeadlessPlatform platform{std::filesystem::temp_directory_path(), PreferencesKind::Memory, objectStore};
    // Made once the holders' scene exists.
    std::optional<SceneContext> context;
};

}  // namespace voxtrench::testing
