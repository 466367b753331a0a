#pragma once

#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <vector>

#include "app/desktop/DesktopPlatform.hpp"
#include "app/screen/ScreenFrame.hpp"
#include "app/session/GameSession.hpp"
#include "app/session/SessionShell.hpp"
#include "backends/gles/GlesRenderer.hpp"
#include "backends/glfw/DesktopWindow.hpp"
#include "backends/linux/FontLibrary.hpp"
#include "backends/openal/OpenAlAudioDevice.hpp"

namespace voxtrench {

struct DesktopSessionOptions {
    std::optional<std::uint64_t> seed;
    std::optional<GameMode> mode;
    std::optional<CalendarDate> date;
    // The statistics and the ranking; the user's data folder when none is given.
    std::optional<std::filesystem::path> dataDir;
    bool japanese = false;
    int windowWidth = 540;
    int windowHeight = 960;
    // For tests and bug reports: the state, and where the buttons are in the window, rewritten
    // after every frame.
    std::optional<std::filesystem::path> stateFile;
    // Ends the run after this many frames (benchmarks).
    std::optional<long> frames;
};

// The game in a window: the game session over the desktop platform, drawn with OpenGL ES, heard
// through OpenAL, played with mouse, touch and keys.
class DesktopSession final : public SessionShell {
public:
    DesktopSession(const DesktopSessionOptions& options, const Settings& settings);
    ~DesktopSession() override;
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    // Frames paced by the display until the window closes; the exit status.
    int Run();

private:
    std::vector<InputEvent> PollEvents() override;
    CanvasPlacement Placement() const override;
    void Draw(const engine::Runtime& runtime) override;
    // The end-of-frame services, the swap, and the state for whoever watches.
    void EndFrame(float dt) override;
    engine::AudioDevice& Audio() override { return *audio_; }
    // A window uncovered wants a frame drawn; a notice on screen wants one when it goes.
    engine::Pace Demand() const override;
    // Sleeps until the player acts, the window wants drawing or `seconds` pass; the time slept.
    double WaitIdle(double seconds);

    FrameSizes Sizes() const;
    void WriteState() const;

    DesktopSessionOptions options_;
    double started_;
    long frameCount_ = 0;
    long framesDrawn_ = 0;
    // Whether this frame drew into the window, and whether the window lost its picture since the
    // last frame drawn.
    bool drawn_ = false;
    bool uncovered_ = false;
    // What needs no window is made on another core while the window opens: the fonts found and
    // read, and the sound device opened with the game's sounds synthesised.
    struct Prepared {
        std::unique_ptr<FontLibrary> fonts;
        std::unique_ptr<OpenAlAudioDevice> audio;
        std::vector<std::uint8_t> icon;
    };
    static Prepared Prepare();

    std::future<Prepared> preparing_;
    DesktopWindow window_;
    Prepared prepared_;
    GlesRenderer renderer_;
    // The scenes' sources go before the device they sound on: the runtime is made after this.
    std::unique_ptr<OpenAlAudioDevice> audio_;
    std::unique_ptr<ObjectStore> objectStore_;
    std::unique_ptr<DesktopPlatform> platform_;
    std::optional<ScreenFrame> screen_;
    std::optional<GameSession> session_;
};

}  // namespace voxtrench
