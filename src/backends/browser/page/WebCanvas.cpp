#include "backends/browser/page/WebCanvas.hpp"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "backends/browser/page/BrowserKeys.hpp"

namespace voxtrench {
namespace {

// A wheel notch, in the pixels most browsers report for one.
constexpr double kWheelNotch = 100.0;

}  // namespace

WebCanvas::WebCanvas(std::string selector) : selector_(std::move(selector)) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    // The stage is drawn offscreen and the UI needs no multisampling: the buffer saves the memory.
    attributes.antialias = EM_FALSE;
    attributes.majorVersion = 1;
    // The renderer needs none, and turning them all on waits for the GPU's start.
    attributes.enableExtensionsByDefault = EM_FALSE;
    // Sized first, so that the context's buffers are made once, at the size they keep.
    Resize();
    context_ = emscripten_webgl_create_context(selector_.c_str(), &attributes);
    if (context_ <= 0) throw std::runtime_error("the browser gives no WebGL context");
    emscripten_webgl_make_context_current(context_);
    const char* target = selector_.c_str();
    emscripten_set_touchstart_callback(target, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(target, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(target, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(target, this, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(target, this, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(target, this, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(target, this, EM_TRUE, OnMouse);
    emscripten_set_wheel_callback(target, this, EM_TRUE, OnWheel);
    // Bubbling, so that the page's own input, which keeps its keys, can stop them on the way.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnKey);
}

WebCanvas::~WebCanvas() {
    emscripten_html5_remove_all_event_listeners();
    emscripten_webgl_destroy_context(context_);
}

double WebCanvas::Seconds() {
    return emscripten_get_now() / 1000.0;
}

WebCanvas::Pixels WebCanvas::Measure(const std::string& selector) {
    double cssWidth = 0;
    double cssHeight = 0;
    emscripten_get_element_css_size(selector.c_str(), &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    return {std::max(1, static_cast<int>(std::lround(cssWidth * ratio))),
            std::max(1, static_cast<int>(std::lround(cssHeight * ratio))), ratio};
}

void WebCanvas::Resize() {
    const Pixels pixels = Measure(selector_);
    const int width = std::max(1, static_cast<int>(std::lround(pixels.width * share_)));
    const int height = std::max(1, static_cast<int>(std::lround(pixels.height * share_)));
    ratio_ = pixels.ratio * static_cast<double>(width) / static_cast<double>(pixels.width);
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    emscripten_set_canvas_element_size(selector_.c_str(), width_, height_);
}

std::vector<InputEvent> WebCanvas::PollEvents() {
    Resize();
    std::vector<InputEvent> events;
    events.swap(events_);
    return events;
}

glm::vec2 WebCanvas::FromCss(long cssX, long cssY) const {
    return {static_cast<float>(static_cast<double>(cssX) * ratio_),
            static_cast<float>(static_cast<double>(cssY) * ratio_)};
}

// Handled touches are not passed on, so the browser neither scrolls, zooms nor makes mouse events
// of them.
EM_BOOL WebCanvas::OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
    auto& canvas = *static_cast<WebCanvas*>(self);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        if (!touch.isChanged) continue;
        const glm::vec2 at = canvas.FromCss(touch.targetX, touch.targetY);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART && !canvas.finger_) {
            canvas.finger_ = touch.identifier;
            canvas.events_.push_back({InputEvent::Kind::PointerDown, at});
        } else if (canvas.finger_ == touch.identifier) {
            if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                canvas.events_.push_back({InputEvent::Kind::PointerMove, at});
            } else {
                // A cancelled touch (the system took it over) is no tap; the next press starts afresh.
                if (type == EMSCRIPTEN_EVENT_TOUCHEND) canvas.events_.push_back({InputEvent::Kind::PointerUp, at});
                canvas.finger_.reset();
            }
        }
    }
    return EM_TRUE;
}

EM_BOOL WebCanvas::OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
    auto& canvas = *static_cast<WebCanvas*>(self);
    const glm::vec2 at = canvas.FromCss(event->targetX, event->targetY);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && event->button == 0) {
        canvas.mouseDown_ = true;
        canvas.events_.push_back({InputEvent::Kind::PointerDown, at});
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && event->button == 0 && canvas.mouseDown_) {
        canvas.mouseDown_ = false;
        canvas.events_.push_back({InputEvent::Kind::PointerUp, at});
    } else if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && event->button == 2) {
        // The right button flags, as a long press does; the page keeps its menu away.
        canvas.events_.push_back({InputEvent::Kind::PointerDown, at, true});
    } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        canvas.events_.push_back({InputEvent::Kind::PointerMove, at});
    }
    return EM_FALSE;
}

EM_BOOL WebCanvas::OnWheel(int /*type*/, const EmscriptenWheelEvent* event, void* self) {
    auto& canvas = *static_cast<WebCanvas*>(self);
    InputEvent scroll{InputEvent::Kind::Scroll, canvas.FromCss(event->mouse.targetX, event->mouse.targetY)};
    scroll.scroll = static_cast<float>(-event->deltaY / kWheelNotch);
    canvas.events_.push_back(scroll);
    return EM_TRUE;
}

// A key held with Control, Alt or Meta is the browser's (a reload, a tab); Shift is the game's.
EM_BOOL WebCanvas::OnKey(int /*type*/, const EmscriptenKeyboardEvent* event, void* self) {
    const Key key = GameKeyOf(event->code);
    if (key == Key::Unknown || event->ctrlKey || event->altKey || event->metaKey) return EM_FALSE;
    InputEvent pressed{InputEvent::Kind::Key};
    pressed.key = key;
    pressed.shift = event->shiftKey;
    static_cast<WebCanvas*>(self)->events_.push_back(pressed);
    return EM_TRUE;
}

}  // namespace voxtrench
