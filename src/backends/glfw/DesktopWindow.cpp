/*
 * Opens a GLFW window with an OpenGL ES context and turns GLFW's callbacks into a queue of input
 * events. The callbacks run inside PollEvents and WaitEvents and find their object through the
 * window's user pointer. They append to one event list, which PollEvents empties, or raise the
 * uncovered flag, which stays up until it is taken. Pointer positions are converted to framebuffer
 * pixels before they are queued.
 */
#include "backends/glfw/DesktopWindow.hpp"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

namespace voxtrench {
namespace {

// Reading the error also clears it, and GLFW owns the text, so it is copied into a string at once.
std::string LastGlfwError() {
    const char* description = nullptr;
    glfwGetError(&description);
    return description ? description : "unknown reason";
}

// The game's key for a GLFW key code; Key::Unknown for the keys the game has no use for.
Key GameKeyOf(int code) {
    // Two codes may share one key, as both Enter keys do. The array's size is written out, so a
    // new entry needs it raised too.
    static constexpr std::array<std::pair<int, Key>, 22> kKeys{{
        {GLFW_KEY_LEFT, Key::Left},
        {GLFW_KEY_RIGHT, Key::Right},
        {GLFW_KEY_UP, Key::Up},
        {GLFW_KEY_DOWN, Key::Down},
        {GLFW_KEY_PAGE_UP, Key::PageUp},
        {GLFW_KEY_PAGE_DOWN, Key::PageDown},
        {GLFW_KEY_SPACE, Key::Space},
        {GLFW_KEY_ENTER, Key::Enter},
        {GLFW_KEY_KP_ENTER, Key::Enter},
        {GLFW_KEY_ESCAPE, Key::Escape},
        {GLFW_KEY_TAB, Key::Tab},
        {GLFW_KEY_BACKSPACE, Key::Backspace},
        {GLFW_KEY_A, Key::A},
        {GLFW_KEY_D, Key::D},
        {GLFW_KEY_E, Key::E},
        {GLFW_KEY_F, Key::F},
        {GLFW_KEY_L, Key::L},
        {GLFW_KEY_M, Key::M},
        {GLFW_KEY_Q, Key::Q},
        {GLFW_KEY_R, Key::R},
        {GLFW_KEY_S, Key::S},
        {GLFW_KEY_W, Key::W},
    }};
    for (const auto& [glfw, key] : kKeys) {
        if (glfw == code) return key;
    }
    return Key::Unknown;
}

// Returns null when both attempts fail. Hints persist between calls, so the second attempt differs
// from the first only in how the context is created.
GLFWwindow* OpenWindow(int width, int height, const std::string& title) {
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    // The stage has its own depth buffer and the UI needs none: without one here a software
    // rasteriser takes its fast paths for flat rectangles, and the window costs less memory.
    glfwWindowHint(GLFW_DEPTH_BITS, 0);
    glfwWindowHint(GLFW_STENCIL_BITS, 0);
    // The desktop matches the window to its menu entry and icon by this class.
    glfwWindowHintString(GLFW_X11_CLASS_NAME, "voxtrench");
    glfwWindowHintString(GLFW_X11_INSTANCE_NAME, "voxtrench");
    GLFWwindow* window = glfwCreateWindow(width, height, title.c_str(), nullptr, nullptr);
    if (window != nullptr) return window;
    // Some systems give OpenGL ES only through EGL.
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
    return glfwCreateWindow(width, height, title.c_str(), nullptr, nullptr);
}

}  // namespace

// A throwing constructor runs no destructor, so a failure after glfwInit has succeeded must
// terminate GLFW here.
DesktopWindow::DesktopWindow(int width, int height, const std::string& title) {
    if (glfwInit() == GLFW_FALSE) throw std::runtime_error("no window system: " + LastGlfwError());
    window_ = OpenWindow(width, height, title);
    if (window_ == nullptr) {
        // The reason is taken before glfwTerminate, which discards GLFW's stored errors.
        const std::string reason = LastGlfwError();
        glfwTerminate();
        throw std::runtime_error("no OpenGL ES 2.0 window: " + reason);
    }
    glfwMakeContextCurrent(window_);
    // The interval applies to the current context, so the context must be made current first.
    glfwSwapInterval(1);
    // From depends on this pointer, so it is set before any callback is installed. It stays valid
    // because the class can be neither copied nor moved.
    glfwSetWindowUserPointer(window_, this);
    glfwSetMouseButtonCallback(window_, [](GLFWwindow* w, int button, int action, int /*mods*/) {
        if (button != GLFW_MOUSE_BUTTON_LEFT && button != GLFW_MOUSE_BUTTON_RIGHT) return;
        DesktopWindow& self = From(w);
        const auto kind = action == GLFW_PRESS ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp;
        self.events_.push_back({kind, self.PointerPixels(), button == GLFW_MOUSE_BUTTON_RIGHT});
    });
    // The callback's own coordinates are in window units, so the position is read again through
    // PointerPixels, as for the other pointer events.
    glfwSetCursorPosCallback(window_, [](GLFWwindow* w, double /*x*/, double /*y*/) {
        DesktopWindow& self = From(w);
        self.events_.push_back({InputEvent::Kind::PointerMove, self.PointerPixels()});
    });
    glfwSetScrollCallback(window_, [](GLFWwindow* w, double /*x*/, double y) {
        DesktopWindow& self = From(w);
        InputEvent event{InputEvent::Kind::Scroll, self.PointerPixels()};
        event.scroll = static_cast<float>(y);
        self.events_.push_back(event);
    });
    glfwSetKeyCallback(window_, [](GLFWwindow* w, int key, int /*scancode*/, int action, int mods) {
        // Repeats pass along with presses, so a held key keeps producing events, while releases
        // and unmapped keys produce none.
        if (action == GLFW_RELEASE || GameKeyOf(key) == Key::Unknown) return;
        InputEvent event{InputEvent::Kind::Key};
        event.key = GameKeyOf(key);
        event.shift = (mods & GLFW_MOD_SHIFT) != 0;
        From(w).events_.push_back(event);
    });
    // Typed text arrives separately from keys: pressing A can queue both a Key event and a
    // Character event. The character already reflects the keyboard layout and shift.
    glfwSetCharCallback(window_, [](GLFWwindow* w, unsigned int codePoint) {
        InputEvent event{InputEvent::Kind::Character};
        event.character = codePoint;
        From(w).events_.push_back(event);
    });
    glfwSetWindowRefreshCallback(window_, [](GLFWwindow* w) { From(w).uncovered_ = true; });
    glfwSetWindowIconifyCallback(window_, [](GLFWwindow* w, int iconified) {
        // Only restoring sets the flag, since minimising leaves no picture to redraw.
        if (iconified == GLFW_FALSE) From(w).uncovered_ = true;
    });
}

DesktopWindow::~DesktopWindow() {
    // The window must go before glfwTerminate, after which GLFW calls on it are no longer valid.
    glfwDestroyWindow(window_);
    glfwTerminate();
}

DesktopWindow& DesktopWindow::From(GLFWwindow* window) {
    return *static_cast<DesktopWindow*>(glfwGetWindowUserPointer(window));
}

// The cursor in drawable pixels, which differ from the window's units on scaled screens.
glm::vec2 DesktopWindow::PointerPixels() const {
    double x = 0;
    double y = 0;
    glfwGetCursorPos(window_, &x, &y);
    int windowWidth = 1;
    int windowHeight = 1;
    glfwGetWindowSize(window_, &windowWidth, &windowHeight);
    // With a window 800 units wide and a framebuffer of 1600 pixels, sx is 2 and a cursor at 100
    // becomes 200. The lower bound of 1 avoids dividing by zero when the window reports no size.
    // GLFW measures y downwards from the top, and that direction is kept.
    const float sx = static_cast<float>(FramebufferWidth()) / static_cast<float>(std::max(windowWidth, 1));
    const float sy = static_cast<float>(FramebufferHeight()) / static_cast<float>(std::max(windowHeight, 1));
    return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
}

// The wait dispatches callbacks but leaves their events queued for PollEvents. GLFW also wakes for
// things that queue nothing, such as a key release, and the result is then false. An uncovered
// flag not yet taken keeps the result true.
bool DesktopWindow::WaitEvents(double seconds) {
    glfwWaitEventsTimeout(seconds);
    return !events_.empty() || uncovered_ || ShouldClose();
}

bool DesktopWindow::Shown() const {
    return glfwGetWindowAttrib(window_, GLFW_ICONIFIED) == GLFW_FALSE &&
           glfwGetWindowAttrib(window_, GLFW_VISIBLE) == GLFW_TRUE;
}

std::vector<InputEvent> DesktopWindow::PollEvents() {
    glfwPollEvents();
    std::vector<InputEvent> events;
    // Swapping with an empty list hands over the whole queue and leaves the member ready for the
    // next callbacks.
    events.swap(events_);
    return events;
}

bool DesktopWindow::ShouldClose() const {
    return glfwWindowShouldClose(window_) == GLFW_TRUE;
}

// This only sets the flag that ShouldClose reads, the same one the window's close button sets; the
// window stays open until the object is destroyed.
void DesktopWindow::RequestClose() {
    glfwSetWindowShouldClose(window_, GLFW_TRUE);
}

void DesktopWindow::SwapBuffers() {
    glfwSwapBuffers(window_);
}

int DesktopWindow::FramebufferWidth() const {
    int width = 0;
    int height = 0;
    glfwGetFramebufferSize(window_, &width, &height);
    return width;
}

int DesktopWindow::FramebufferHeight() const {
    int width = 0;
    int height = 0;
    glfwGetFramebufferSize(window_, &width, &height);
    return height;
}

void DesktopWindow::SetClipboard(const std::string& text) {
    glfwSetClipboardString(window_, text.c_str());
}

void DesktopWindow::SetIcon(int size, const std::vector<std::uint8_t>& rgba) {
    // A buffer that does not hold exactly four bytes per pixel is ignored, leaving the icon as it
    // was; a size of 32 needs 4096 bytes.
    if (rgba.size() != static_cast<std::size_t>(size) * size * 4) return;
    // GLFWimage wants a non-const pointer, but GLFW only reads the pixels and copies them before
    // returning.
    GLFWimage image{size, size, const_cast<unsigned char*>(rgba.data())};
    glfwSetWindowIcon(window_, 1, &image);
}

// Counts from GLFW's initialisation, so although static it needs a window to have been opened
// first.
double DesktopWindow::Seconds() {
    return glfwGetTime();
}

}  // namespace voxtrench
