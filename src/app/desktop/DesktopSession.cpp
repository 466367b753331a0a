#include "app/desktop/DesktopSession.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <thread>

#include "app/session/ScreenDump.hpp"
#include "app/session/SettingNames.hpp"
#include "app/session/StateDump.hpp"
#include "app/session/CanvasSize.hpp"
#include "app/session/PhoneScreen.hpp"
#include "backends/desktop/DataFolder.hpp"
#include "backends/headless/HouseAdSettings.hpp"
#include "core/EnumNames.hpp"
#include "engine/Random.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectLayout.hpp"
#include "engine/ui/TextInputField.hpp"
#include "scene/MainScene.hpp"
#include "scene/SoundClips.hpp"
#include "services/RankingSceneManager.hpp"
#include "services/RankingSceneName.hpp"
#include "ui/GameUIEvent.hpp"

namespace voxtrench {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

// Set by SIGINT or SIGTERM: the run ends after the frame, as when the window is closed, so the
// sound device and the files are closed properly.
volatile std::sig_atomic_t stopRequested = 0;

void RequestStop(int /*signal*/) {
    stopRequested = 1;
}
// A frame longer than this (a stall, a debugger) is taken as this long, so no animation jumps; the
// play time reads the real clock and counts the whole of it.
constexpr float kLongestStep = 0.1f;

std::filesystem::path ChooseDataFolder(const DesktopSessionOptions& options) {
    if (!options.dataDir) return DataFolder();
    if (const auto problem = MakePrivateFolder(*options.dataDir)) throw std::runtime_error(*problem);
    return *options.dataDir;
}

}  // namespace

DesktopSession::DesktopSession(const DesktopSessionOptions& options, const Settings& settings)
    : options_(options),
      started_(DesktopWindow::Seconds()),
      preparing_(std::async(std::launch::async, Prepare)),
      window_(options.windowWidth, options.windowHeight, "Voxtrench"),
      prepared_(preparing_.get()),
      renderer_(*prepared_.fonts),
      audio_(std::move(prepared_.audio)) {
    options.seed ? engine::Random::Seed(*options.seed) : engine::Random::SeedFromClock();
    DesktopOptions platformOptions;
    const PhoneScreen screen = PhoneScreenFor(window_.FramebufferWidth(), window_.FramebufferHeight());
    platformOptions.screenWidth = screen.width;
    platformOptions.screenHeight = screen.height;
    platformOptions.japanese = options.japanese;
    platformOptions.settings = settings;
    platform_ = std::make_unique<DesktopPlatform>(
        ChooseDataFolder(options), platformOptions, [this](const std::string& text) { window_.SetClipboard(text); },
        [this] { return renderer_.ReadPixels(); }, [] { return DesktopWindow::Seconds(); });
    ApplyHouseAdSettings(platform_->Ads(), settings);
    overlay_ = std::make_unique<HouseAdOverlay>(platform_->Ads(), platform_->Screen(), platform_->Notice());
    runtime_.SetRealClock([this] { return DesktopWindow::Seconds() - started_; });
    RegisterScenes(runtime_, platform_->Get());
    runtime_.LoadScene(kMainSceneName);
    platform_->Get().settings.WarnUnknown(SettingNames());
    input_ = std::make_unique<InputLayer>(
        runtime_, [this](glm::vec2 point) { return overlay_->Press(point, CanvasSize(runtime_)); });
}

DesktopSession::~DesktopSession() = default;

// The sound clips are made once, on their first use, and the printable Latin glyphs are slow
// to work out; made here, the first frame finds them ready.
DesktopSession::Prepared DesktopSession::Prepare() {
    Prepared prepared{std::make_unique<FontLibrary>(), std::make_unique<OpenAlAudioDevice>()};
    prepared.fonts->Prerasterize(U' ', U'~');
    SoundClips::Music();
    SoundClips::Effects();
    return prepared;
}

FrameSizes DesktopSession::Sizes() const {
    const DesktopDisplay& display = platform_->Screen();
    return {display.RenderWidth(),  display.RenderHeight(),     display.ScreenWidth(),
            display.ScreenHeight(), window_.FramebufferWidth(), window_.FramebufferHeight()};
}

void DesktopSession::DrawOverlay(UIDrawer& drawer, Viewport viewport, TextureCache& textures) const {
    overlay_->Draw(drawer, viewport, textures, CanvasSize(runtime_), DesktopWindow::Seconds());
}

bool DesktopSession::Frame(float dt) {
    const FrameSizes sizes = Sizes();
    const Viewport viewport = GlesRenderer::Fit(sizes);
    for (const InputEvent& event : window_.PollEvents())
        input_->Handle(event, viewport, sizes.windowHeight);
    runtime_.Frame(std::clamp(dt, 0.0f, kLongestStep));
    renderer_.Draw(
        runtime_, Sizes(), runtime_.RealTimeNow(),
        [this](UIDrawer& drawer, Viewport port, TextureCache& textures) { DrawOverlay(drawer, port, textures); });
    platform_->EndFrame();
    window_.SwapBuffers();
    ++frameCount_;
    if (firstFrame_ < 0.0) firstFrame_ = DesktopWindow::Seconds() - started_;
    if (options_.stateFile) WriteState();
    if (options_.frames && frameCount_ >= *options_.frames) window_.RequestClose();
    return !window_.ShouldClose();
}

// The swap waits for the display where there is one; where there is none (a virtual screen),
// the loop sleeps out the rest of the frame rather than spin.
int DesktopSession::Run() {
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    auto next = last;
    while (stopRequested == 0) {
        const auto now = Clock::now();
        const float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        if (!Frame(frameCount_ == 0 ? static_cast<float>(kFrameSeconds) : dt)) break;
        next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameSeconds));
        const auto after = Clock::now();
        if (next > after) {
            std::this_thread::sleep_until(next);
        } else if (after - next > std::chrono::milliseconds(100)) {
            next = after;
        }
    }
    return 0;
}

void DesktopSession::WriteState() const {
    nlohmann::json state = DumpHolders();
    const FrameSizes sizes = Sizes();
    const Viewport viewport = GlesRenderer::Fit(sizes);
    const glm::vec2 canvas = CanvasSize(runtime_);
    // Window pixels, y down, as a pointer tool wants them.
    auto toWindow = [&](glm::vec2 point) {
        const float x = static_cast<float>(viewport.x) + point.x / canvas.x * static_cast<float>(viewport.width);
        const float y = static_cast<float>(viewport.y) + point.y / canvas.y * static_cast<float>(viewport.height);
        return nlohmann::json::array({std::lround(x), std::lround(static_cast<float>(sizes.windowHeight) - y)});
    };
    nlohmann::json buttons = ButtonPlaces(runtime_, toWindow);
    if (platform_->Ads().InterstitialShowing()) {
        buttons["INTERSTITIAL_CLOSE"] = toWindow(HouseAdOverlay::CloseButton(canvas).Centre());
    }
    state["buttons"] = buttons;
    state["frame"] = frameCount_;
    state["rankingShown"] = runtime_.FindScene(kRankingSceneName) != nullptr;
    state["interstitialShowing"] = platform_->Ads().InterstitialShowing();
    state["window"] = {sizes.windowWidth, sizes.windowHeight};
    state["render"] = {sizes.renderWidth, sizes.renderHeight};
    const std::filesystem::path partial = options_.stateFile->string() + ".partial";
    {
        std::ofstream out(partial);
        out << state.dump() << '\n';
    }
    std::error_code ignored;
    std::filesystem::rename(partial, *options_.stateFile, ignored);
}

}  // namespace voxtrench
