#include "app/desktop/DesktopSession.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <thread>
#include <utility>

#include "app/session/CanvasSize.hpp"
#include "app/session/FrameClock.hpp"
#include "app/session/ObjectStoreChoice.hpp"
#include "app/session/PhoneScreen.hpp"
#include "app/session/ScreenDump.hpp"
#include "app/session/StateDump.hpp"
#include "backends/curl/CurlHttpClient.hpp"
#include "backends/glfw/WindowIcon.hpp"
#include "backends/sqlite/DataFolder.hpp"
#include "backends/sqlite/SqliteObjectStore.hpp"
#include "scene/PanelStack.hpp"
#include "scene/SoundClips.hpp"

namespace voxtrench {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
// The longest the loop sleeps at a time while nothing moves.
constexpr double kStopCheckSeconds = 0.25;

// Set by SIGINT or SIGTERM: the run ends after the frame, as when the window is closed, so the
// sound device and the files are closed properly.
volatile std::sig_atomic_t stopRequested = 0;

void RequestStop(int /*signal*/) {
    stopRequested = 1;
}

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
    window_.SetIcon(WindowIcon::kSize, prepared_.icon);
    const std::filesystem::path dataFolder = ChooseDataFolder(options);
    objectStore_ = ChooseObjectStore(
        settings, [] { return std::make_unique<CurlHttpClient>(); },
        [&] { return std::make_unique<SqliteObjectStore>(dataFolder / SqliteObjectStore::kFileName); });
    DesktopOptions platformOptions;
    const PhoneScreen screen = PhoneScreenFor(window_.FramebufferWidth(), window_.FramebufferHeight());
    platformOptions.screenWidth = screen.width;
    platformOptions.screenHeight = screen.height;
    platformOptions.japanese = options.japanese;
    platformOptions.settings = settings;
    platform_ = std::make_unique<DesktopPlatform>(
        dataFolder, *objectStore_, platformOptions, [this](const std::string& text) { window_.SetClipboard(text); },
        [this] { return renderer_.ReadPixels(); }, [] { return DesktopWindow::Seconds(); });
    screen_.emplace(platform_->Ads(), platform_->Screen(), platform_->Notice());
    session_.emplace(
        *this, platform_->Get(), platform_->Ads(), options.seed, [this] { return DesktopWindow::Seconds() - started_; },
        [this](glm::vec2 point) { return screen_->Press(point, session_->Runtime()); });
    session_->Choose(options.mode, options.date);
}

DesktopSession::~DesktopSession() = default;

// The sound clips are made once, on their first use, and the printable Latin glyphs are slow
// to work out; made here, the first frame finds them ready.
DesktopSession::Prepared DesktopSession::Prepare() {
    Prepared prepared{std::make_unique<FontLibrary>(), std::make_unique<OpenAlAudioDevice>(SoundClips::Sources()),
                      WindowIcon::Pixels()};
    prepared.fonts->Prerasterize(U' ', U'~');
    SoundClips::Music();
    SoundClips::Effects();
    return prepared;
}

std::vector<InputEvent> DesktopSession::PollEvents() {
    std::vector<InputEvent> events = window_.PollEvents();
    uncovered_ = uncovered_ || window_.TakeUncovered();
    return events;
}

CanvasPlacement DesktopSession::Placement() const {
    return ScreenFrame::Placement(Sizes());
}

FrameSizes DesktopSession::Sizes() const {
    const WindowDisplay& display = platform_->Screen();
    return {display.DrawWidth(),    display.DrawHeight(),       display.ScreenWidth(),
            display.ScreenHeight(), window_.FramebufferWidth(), window_.FramebufferHeight()};
}

// Nothing is drawn into a window no one can see; it is drawn afresh when it shows again.
void DesktopSession::Draw(const engine::Runtime& runtime) {
    if (!window_.Shown()) return;
    drawn_ = true;
    screen_->Draw(renderer_, runtime, Sizes(), DesktopWindow::Seconds());
}

// The state file tells what the window shows, so it is rewritten when a frame is drawn: a frame
// not drawn shows nothing new, and one that settles the game is always drawn.
void DesktopSession::EndFrame(float /*dt*/) {
    platform_->EndFrame();
    const bool drawn = std::exchange(drawn_, false);
    if (drawn) {
        window_.SwapBuffers();
        uncovered_ = false;
        ++framesDrawn_;
    }
    ++frameCount_;
    if (options_.stateFile && (drawn || frameCount_ == 1)) WriteState();
    if (options_.frames && frameCount_ >= *options_.frames) window_.RequestClose();
}

engine::Pace DesktopSession::Demand() const {
    return screen_->Demand(uncovered_ && window_.Shown(), DesktopWindow::Seconds());
}

// While anything moves the swap waits for the display where there is one; where there is none (a
// virtual screen), or in a frame not drawn, the loop sleeps out the rest of the frame rather than
// spin. While nothing moves it sleeps until the player acts or the next timed wait is over.
int DesktopSession::Run() {
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    using Clock = std::chrono::steady_clock;
    FrameClock steps;
    auto next = Clock::now();
    double waited = 0.0;
    while (stopRequested == 0 && !window_.ShouldClose()) {
        session_->Frame(steps.Step(DesktopWindow::Seconds(), waited));
        waited = 0.0;
        if (const std::optional<double> idle = session_->IdleFor()) {
            waited = WaitIdle(*idle);
            next = Clock::now();
            continue;
        }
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

// In slices, so that a stop asked for by a signal is seen within one.
double DesktopSession::WaitIdle(double seconds) {
    const double start = DesktopWindow::Seconds();
    for (double left = seconds; left > 0.0 && stopRequested == 0; left = seconds - (DesktopWindow::Seconds() - start)) {
        if (window_.WaitEvents(std::min(left, kStopCheckSeconds))) break;
    }
    return DesktopWindow::Seconds() - start;
}

void DesktopSession::WriteState() const {
    nlohmann::json state = DumpHolders();
    const FrameSizes sizes = Sizes();
    const Viewport viewport = GlesRenderer::Fit(sizes);
    const glm::vec2 canvas = CanvasSize(session_->Runtime());
    // Window pixels, y down, as a pointer tool wants them.
    auto toWindow = [&](glm::vec2 point) {
        const float x = static_cast<float>(viewport.x) + point.x / canvas.x * static_cast<float>(viewport.width);
        const float y = static_cast<float>(viewport.y) + point.y / canvas.y * static_cast<float>(viewport.height);
        return nlohmann::json::array({std::lround(x), std::lround(static_cast<float>(sizes.windowHeight) - y)});
    };
    nlohmann::json buttons = ButtonPlaces(session_->Runtime(), toWindow);
    if (const auto close = screen_->AdCloseButton(session_->Runtime()))
        buttons["INTERSTITIAL_CLOSE"] = toWindow(*close);
    state["buttons"] = buttons;
    state["cells"] = CellPlaces(session_->Runtime(), toWindow);
    state["frame"] = frameCount_;
    state["drawn"] = framesDrawn_;
    state["rankingShown"] = FindPanel(kRankingPanel)->Open(session_->Runtime());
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
