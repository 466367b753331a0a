#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/headless/HeadlessPlatform.hpp"
#include "app/session/GameSession.hpp"
#include "app/session/SessionShell.hpp"
#include "backends/recording/HeadlessAudioDevice.hpp"
#include "backends/rest/HttpTransport.hpp"
#include "core/CalendarDate.hpp"
#include "core/GameEnum.hpp"
#include "engine/Runtime.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "platform/Settings.hpp"

namespace voxtrench {

struct SessionOptions {
    std::optional<std::uint64_t> seed;
    // The mode and the daily's date the run plays, as a player would choose them on the title.
    std::optional<GameMode> mode;
    std::optional<CalendarDate> date;
    // Where the preferences and the ranking's embedded store live; without one nothing is kept.
    std::optional<std::filesystem::path> dataDir;
    bool japanese = false;
    int screenWidth = 1080;
    int screenHeight = 1920;
    // What a request of the online ranking may take, when one is configured.
    HttpLimits network;
};

// The whole game without a window: the main scene over the headless platform, driven frame by
// frame, with presses made where a player's finger would land. Its real clock moves with the
// frames, so a replay sees what the run saw.
class HeadlessSession final : public SessionShell {
public:
    HeadlessSession(const SessionOptions& options, const Settings& settings);
    ~HeadlessSession() override;
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;

    void Frame(float dt);

    // Each press lands where a finger would touch the button as it is on screen (its middle,
    // unless something lies over that), then one frame runs; a button that is not on screen or
    // that something covers entirely cannot be pressed. Returns whether it was.
    bool Press(GameUIButton button);
    // The same for any button of the screen, by its node.
    bool PressNode(const engine::Node* node);
    bool PressPanel(std::string_view panel, std::string_view button);
    bool TypeRankingName(std::string_view text);
    bool PressRankingSend();
    bool PressRankingClose();
    bool CloseInterstitial();
    // Touches in the screen's pixels (y down from the top left), as a finger makes them; each
    // ends with one frame after the release. A hold stays down past the long press's time.
    void Tap(glm::vec2 pixel);
    void Hold(glm::vec2 pixel);
    void Drag(glm::vec2 from, glm::vec2 to);

    engine::Runtime& Runtime() { return session_->Runtime(); }
    HeadlessPlatform& Platform() { return *platform_; }
    HeadlessAudioDevice& Audio() override { return audio_; }
    const HeadlessAudioDevice& Audio() const { return audio_; }
    // The frames run so far, and those of them a window would have drawn.
    long FramesStepped() const { return framesStepped_; }
    long FramesDrawn() const { return framesDrawn_; }
    // How long a window's loop could sleep now before the next frame; none while anything moves.
    std::optional<double> IdleFor() const { return session_->IdleFor(); }
    // Whether the ranking talks to a server, whose answers take real time.
    bool Online() const { return online_; }

private:
    void Touch(InputEvent::Kind kind, glm::vec2 pixel);

    std::vector<InputEvent> PollEvents() override { return std::exchange(events_, {}); }
    // The canvas fills the screen.
    CanvasPlacement Placement() const override { return {0, 0, screenWidth_, screenHeight_, screenHeight_}; }
    void Draw(const engine::Runtime& /*runtime*/) override { ++framesDrawn_; }
    void EndFrame(float dt) override;

    int screenWidth_;
    int screenHeight_;
    std::vector<InputEvent> events_;
    std::filesystem::path dataFolder_;
    bool temporaryFolder_ = false;
    bool online_ = false;
    std::unique_ptr<ObjectStore> objectStore_;
    std::unique_ptr<HeadlessPlatform> platform_;
    // The scenes' sources go before the device they sound on: the runtime is made after this.
    HeadlessAudioDevice audio_;
    double realTime_ = 0.0;
    float lastDt_ = 1.0f / 60.0f;
    long framesStepped_ = 0;
    long framesDrawn_ = 0;
    std::optional<GameSession> session_;
};

}  // namespace voxtrench
