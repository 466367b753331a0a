#include <emscripten/emscripten.h>

#include <charconv>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "app/session/FrameClock.hpp"
#include "app/web/WebSession.hpp"
#include "backends/browser/page/BrowserText.hpp"
#include "backends/browser/page/WebCanvas.hpp"
#include "ui/MotionSetting.hpp"

// clang-format off
EM_JS(char*, voxtrench_page_seed, (), {
    var seed = new URLSearchParams(location.search).get("seed");
    return seed === null ? 0 : voxtrenchText(seed);
});

// What a packager configured: `name = value` lines of settings.ini beside the page.
EM_JS(char*, voxtrench_page_settings, (), {
    return voxtrenchText(Module.voxtrenchSettingsText || "");
});

// Whether the player asked the browser for less motion.
EM_JS(int, voxtrench_page_reduces_motion, (), {
    return window.matchMedia && matchMedia("(prefers-reduced-motion: reduce)").matches ? 1 : 0;
});

EM_JS(void, voxtrench_page_failed, (const char* reason), {
    voxtrenchFailed(UTF8ToString(reason));
});
// clang-format on

namespace {

// At file scope because main returns while the loop goes on calling Frame; a local would be gone
// by then.
std::unique_ptr<voxtrench::WebSession> session;
voxtrench::FrameClock frameClock;
// The hooks' answers stay valid until the next call.
std::string answer;

std::optional<std::uint64_t> Seed() {
    const auto text = voxtrench::TakeBrowserText(voxtrench_page_seed());
    if (!text) return std::nullopt;
    std::uint64_t seed = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), seed);
    // from_chars stops at the first character it cannot use, so "42x" yields 42 with end short of
    // the text and is refused here. "-1" and a number above 64 bits fail through error.
    if (error != std::errc() || end != text->data() + text->size() || text->empty()) return std::nullopt;
    return seed;
}

void Frame() {
    // Needs no null test, as the loop starts only once main has filled session.
    session->Frame(frameClock.Step(voxtrench::WebCanvas::Seconds()));
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* voxtrench_dump() {
    answer = session ? session->Dump() : "null";
    return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* voxtrench_buttons() {
    answer = session ? session->Buttons() : "{}";
    return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* voxtrench_cells() {
    answer = session ? session->Cells() : "{}";
    return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* voxtrench_button_boxes() {
    answer = session ? session->ButtonBoxes() : "{}";
    return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* voxtrench_type(const char* text) {
    // The answer is read back from the field after the text is set, and is empty when no field is
    // shown.
    answer = session ? session->TypeIntoField(text) : "";
    return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE void voxtrench_focus(int focused) {
    if (session) session->FocusField(focused != 0);
}

}  // extern "C"

int main() {
    voxtrench::WebSessionOptions options;
    options.seed = Seed();
    options.settings.ReadText(voxtrench::TakeBrowserText(voxtrench_page_settings()).value_or(""), "settings.ini");
    // The player's own wish, made in the browser, wins over the packager's.
    if (voxtrench_page_reduces_motion() != 0) {
        options.settings.Set(voxtrench::kMotionSetting, "reduced", "the browser's prefers-reduced-motion");
    }
    try {
        session = std::make_unique<voxtrench::WebSession>(std::move(options));
    } catch (const std::exception& failure) {
        voxtrench_page_failed(failure.what());
        return 1;
    }
    // Paced by the browser's animation frames; the session outlives main.
    emscripten_set_main_loop(Frame, 0, 0);
    return 0;
}
