/*
 * Wires the runtime, the input layer and the frame pacer to a platform's shell, then runs them
 * frame by frame. Events change the input layer first, the runtime steps next, and only then are
 * the demands of runtime, shell and input combined for the pacer, which decides whether the shell
 * draws.
 */
#include "app/session/GameSession.hpp"

#include "app/session/SettingNames.hpp"
#include "backends/houseads/HouseAdSettings.hpp"
#include "core/CurrentModeManager.hpp"
#include "field/MinesPositionManager.hpp"
#include "scene/MainScene.hpp"
#include "scene/PanelStack.hpp"
#include "ui/MotionSetting.hpp"

namespace voxtrench {

GameSession::GameSession(SessionShell& shell, Platform& platform, HouseAdService& ads,
                         std::optional<std::uint64_t> seed, engine::Runtime::Clock realClock,
                         InputLayer::Overlay overlay)
    : shell_(shell), input_(runtime_, std::move(overlay)) {
    // Seeded before the main scene is loaded, so that random draws made while loading repeat too.
    if (seed) runtime_.Random() = engine::RandomStream::Seeded(*seed);
    ApplyHouseAdSettings(ads, platform.settings);
    runtime_.SetRealClock(std::move(realClock));
    runtime_.SetReducedMotion(ReducedMotionWanted(platform.settings));
    runtime_.SetAudioDevice(&shell.Audio());
    // The scenes must be registered before LoadScene can find the main one by name.
    RegisterScenes(runtime_, platform);
    runtime_.LoadScene(kMainSceneName);
    // A seeded run replays its no-guess boards too, whatever the spotlight draws meanwhile.
    if (seed) runtime_.Single<MinesPositionManager>()->SeedBoards(*seed);
    platform.settings.WarnUnknown(SettingNames());
}

void GameSession::Choose(std::optional<GameMode> mode, std::optional<CalendarDate> date) {
    // The two choices are independent: a date given without a mode changes only the daily's date.
    CurrentModeManager& current = *runtime_.Single<CurrentModeManager>();
    if (mode) current.Choose(*mode);
    if (date) current.dailyDate = *date;
}

void GameSession::Frame(float dt) {
    // Read once, so that all of this frame's events are mapped through the same rectangle.
    const CanvasPlacement placement = shell_.Placement();
    const std::vector<InputEvent> events = shell_.PollEvents();
    for (const InputEvent& event : events)
        input_.Handle(event, placement);
    // Comes after the events, so a press released in this frame is already gone and cannot turn
    // into a long press.
    input_.Advance(dt);
    runtime_.Frame(dt);
    const double now = runtime_.GetTime().realTime;
    const Panel* panel = TopPanel(runtime_);
    engine::Pace pace = runtime_.Demand(panel ? panel->ShownAlone(runtime_) : nullptr);
    pace |= shell_.Demand();
    pace |= input_.Demand();
    // Any event counts as the player acting, even a pointer move that changes nothing. A frame
    // that is not drawn has still been stepped, and EndFrame runs either way.
    if (pacer_.Draw(now, !events.empty(), pace)) shell_.Draw(runtime_);
    shell_.EndFrame(dt);
}

}  // namespace voxtrench
