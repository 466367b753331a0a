#include "app/web/WebSession.hpp"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <utility>

#include "app/session/CanvasSize.hpp"
#include "app/session/ObjectStoreChoice.hpp"
#include "app/session/PhoneScreen.hpp"
#include "app/session/ScreenDump.hpp"
#include "app/session/StateDump.hpp"
#include "backends/browser/DeviceObjectStore.hpp"
#include "backends/browser/page/FetchHttpClient.hpp"
#include "engine/Log.hpp"
#include "engine/ui/RectLayout.hpp"
#include "engine/ui/TextInputField.hpp"
#include "scene/PanelStack.hpp"

// The page's name input over the field: CSS pixels from the page's top left, no width to hide it.
// clang-format off
EM_JS(void, voxtrench_place_field,
      (float x, float y, float width, float height, const char* text, int limit, int focused), {
    voxtrenchPlaceField(x, y, width, height, UTF8ToString(text), limit, focused !== 0);
});

// The page's live region, which a screen reader speaks.
EM_JS(void, voxtrench_announce, (const char* text), {
    voxtrenchAnnounce(UTF8ToString(text));
});

// The language the page declares, "en" or "ja", as the game speaks it.
EM_JS(void, voxtrench_page_speaks, (const char* language), {
    voxtrenchLanguage(UTF8ToString(language));
});

// The words of the panel on top, a JSON array of lines, empty while none is open.
EM_JS(void, voxtrench_show_panel, (const char* lines), {
    voxtrenchShowPanel(JSON.parse(UTF8ToString(lines)));
});

EM_JS(void, voxtrench_first_frame, (), {
    voxtrenchFirstFrame();
});

EM_JS(float, voxtrench_canvas_left, (), {
    return Module.canvas.getBoundingClientRect().left;
});

EM_JS(float, voxtrench_canvas_top, (), {
    return Module.canvas.getBoundingClientRect().top;
});
// clang-format on

namespace voxtrench {
namespace {

constexpr const char* kCanvas = "#canvas";

WebOptions PlatformOptions(Settings settings) {
    const WebCanvas::Pixels canvas = WebCanvas::Measure(kCanvas);
    const PhoneScreen screen = PhoneScreenFor(canvas.width, canvas.height);
    WebOptions options;
    options.screenWidth = screen.width;
    options.screenHeight = screen.height;
    options.pixelRatio = canvas.ratio * static_cast<double>(screen.width) / static_cast<double>(canvas.width);
    options.settings = std::move(settings);
    return options;
}

}  // namespace

WebSession::WebSession(WebSessionOptions options) : started_(WebCanvas::Seconds()) {
    engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
        log_.emplace_back(text);
        std::fprintf(stderr, "%s: %.*s\n", level == engine::LogLevel::Error ? "error" : "log",
                     static_cast<int>(text.size()), text.data());
    });
    objectStore_ = ChooseObjectStore(
        options.settings, [] { return std::make_unique<FetchHttpClient>(); },
        [this] { return std::make_unique<DeviceObjectStore>(storage_); });
    platform_ = std::make_unique<WebPlatform>(
        *objectStore_, PlatformOptions(std::move(options.settings)), [this] { return renderer_->ReadPixels(); },
        [] { return WebCanvas::Seconds(); });
    voxtrench_page_speaks(platform_->Get().system.IsJapanese() ? "ja" : "en");
    screen_.emplace(platform_->Ads(), platform_->Screen(), platform_->Notice());
    session_.emplace(
        *this, platform_->Get(), platform_->Ads(), options.seed, [this] { return WebCanvas::Seconds() - started_; },
        [this](glm::vec2 point) { return screen_->Press(point, Runtime()); });
    // A fresh browser's side of WebGL takes a while to start; the game is built meanwhile, and
    // the context and the renderer's shaders, which wait for it, come last.
    canvas_.emplace(kCanvas);
    renderer_.emplace(glyphs_);
}

WebSession::~WebSession() {
    engine::Log::SetSink(nullptr);
}

CanvasPlacement WebSession::Placement() const {
    return ScreenFrame::Placement(Sizes());
}

// The canvas's buffer is already at the rendering resolution, all of it drawn.
FrameSizes WebSession::Sizes() const {
    const WindowDisplay& display = platform_->Screen();
    return {display.ScreenWidth(),  display.ScreenHeight(), display.ScreenWidth(),
            display.ScreenHeight(), canvas_->Width(),       canvas_->Height()};
}

void WebSession::Frame(float dt) {
    // Once the first frame is on the screen.
    if (frameCount_ == 1) audio_.Open();
    // The canvas's buffer takes the rendering resolution's share of the screen, and the page
    // stretches it, as a phone's screen stretches a lowered resolution.
    const WindowDisplay& display = platform_->Screen();
    canvas_->SetShare(static_cast<double>(display.RenderHeight()) / std::max(display.ScreenHeight(), 1));
    session_->Frame(dt);
}

// A hidden page is not drawn; the first frame after it shows again is.
void WebSession::Draw(const engine::Runtime& runtime) {
    EmscriptenVisibilityChangeEvent visibility{};
    if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS && visibility.hidden) {
        missed_ = true;
        return;
    }
    missed_ = false;
    drawn_ = true;
    screen_->Draw(*renderer_, runtime, Sizes(), WebCanvas::Seconds());
}

engine::Pace WebSession::Demand() const {
    return screen_->Demand(missed_, WebCanvas::Seconds());
}

// The name input over the field and the spoken summary follow what the canvas shows, which a
// frame not drawn leaves as it was.
void WebSession::EndFrame(float /*dt*/) {
    platform_->EndFrame();
    if (std::exchange(drawn_, false) || frameCount_ == 0) {
        PlaceField();
        Announce();
        ShowPanel();
    }
    if (frameCount_++ == 0) voxtrench_first_frame();
}

// Canvas units, y up, to CSS pixels from the page's top left, y down.
glm::vec2 WebSession::ToPage(glm::vec2 canvasPoint) const {
    const FrameSizes sizes = Sizes();
    const Viewport viewport = GlesRenderer::Fit(sizes);
    const glm::vec2 canvas = CanvasSize(Runtime());
    const float ratio = static_cast<float>(canvas_->PixelRatio());
    const float x = static_cast<float>(viewport.x) + canvasPoint.x / canvas.x * static_cast<float>(viewport.width);
    const float y = static_cast<float>(viewport.y) + canvasPoint.y / canvas.y * static_cast<float>(viewport.height);
    return {voxtrench_canvas_left() + x / ratio,
            voxtrench_canvas_top() + (static_cast<float>(sizes.windowHeight) - y) / ratio};
}

std::string WebSession::Dump() {
    nlohmann::json dump = DumpHolders();
    dump["ui"] = DumpUi(Runtime());
    DumpPanels(Runtime(), dump);
    dump["ads"] = DumpAds(platform_->Ads());
    dump["opened"] = platform_->Opener().Opened();
    nlohmann::json shares = nlohmann::json::array();
    for (const auto& attempt : platform_->Shares().Attempts()) {
        shares.push_back(
            {{"text", attempt.content.text}, {"image", attempt.content.imagePath}, {"outcome", attempt.outcome}});
    }
    dump["shares"] = shares;
    dump["log"] = log_;
    log_.clear();
    dump["frame"] = frameCount_;
    dump["rankingShown"] = FindPanel(kRankingPanel)->Open(Runtime());
    dump["interstitialShowing"] = platform_->Ads().InterstitialShowing();
    return dump.dump();
}

std::string WebSession::Buttons() const {
    const auto toPage = [this](glm::vec2 point) {
        const glm::vec2 page = ToPage(point);
        return nlohmann::json::array({page.x, page.y});
    };
    nlohmann::json buttons = ButtonPlaces(Runtime(), toPage);
    if (const auto close = screen_->AdCloseButton(Runtime())) buttons["INTERSTITIAL_CLOSE"] = toPage(*close);
    return buttons.dump();
}

std::string WebSession::Cells() const {
    return CellPlaces(Runtime(),
                      [this](glm::vec2 point) {
                          const glm::vec2 page = ToPage(point);
                          return nlohmann::json::array({page.x, page.y});
                      })
        .dump();
}

std::string WebSession::ButtonBoxes() const {
    nlohmann::json boxes = nlohmann::json::object();
    for (const auto& [name, rect] : ShownButtons(Runtime())) {
        const glm::vec2 a = ToPage({rect.x, rect.y + rect.height});
        const glm::vec2 b = ToPage({rect.x + rect.width, rect.y});
        boxes[name] = {a.x, a.y, b.x, b.y};
    }
    return boxes.dump();
}

engine::TextInputField* WebSession::ShownField() const {
    for (const auto& scene : Runtime().Scenes()) {
        for (engine::TextInputField* field : scene->FindComponents<engine::TextInputField>()) {
            if (field->GetNode().ActiveInHierarchy() && field->GetNode().GetComponent<engine::RectLayout>())
                return field;
        }
    }
    return nullptr;
}

// The page is told only when the field moves, appears, goes or its text changes.
void WebSession::PlaceField() {
    const engine::TextInputField* field = ShownField();
    glm::vec2 topLeft{0.0f};
    glm::vec2 bottomRight{0.0f};
    if (field && !platform_->Ads().InterstitialShowing()) {
        const engine::Rect rect = field->GetNode().GetComponent<engine::RectLayout>()->WorldRect();
        topLeft = ToPage({rect.x, rect.y + rect.height});
        bottomRight = ToPage({rect.x + rect.width, rect.y});
    }
    const std::string text = field ? field->Text() : std::string();
    const int limit = field ? static_cast<int>(field->characterLimit) : 0;
    // The keyboard's focus reaches the field in the game; the page's input follows it.
    const bool focused = field && field->focused;
    const std::string placed =
        nlohmann::json::array({topLeft.x, topLeft.y, bottomRight.x, bottomRight.y, text, limit, focused}).dump();
    if (placed == placedField_) return;
    placedField_ = placed;
    voxtrench_place_field(topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y, text.c_str(),
                          limit, focused ? 1 : 0);
}

// Only a change is told, so a screen reader speaks once for each.
void WebSession::Announce() {
    const std::string text = liveRegion_.Changed(Runtime(), platform_->Get().system.IsJapanese());
    if (!text.empty()) voxtrench_announce(text.c_str());
}

// A screen reader reads the panel's words from the page while the panel is open.
void WebSession::ShowPanel() {
    const Panel* panel = TopPanel(Runtime());
    const std::string lines = nlohmann::json(panel ? panel->Lines(Runtime()) : std::vector<std::string>()).dump();
    if (lines == panelLines_) return;
    panelLines_ = lines;
    voxtrench_show_panel(lines.c_str());
}

std::string WebSession::TypeIntoField(std::string_view text) {
    engine::TextInputField* field = ShownField();
    if (field == nullptr) return {};
    field->SetText(text);
    return field->Text();
}

void WebSession::FocusField(bool focused) {
    if (engine::TextInputField* field = ShownField()) field->focused = focused;
}

}  // namespace voxtrench
