#pragma once

#include <emscripten/html5.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/InputEvent.hpp"

namespace voxtrench {

// The page's canvas with a WebGL 1 context made current, as the desktop's window is: its drawing
// buffer kept at a share of the canvas's size in device pixels (the page stretches it), and taps, mouse presses and the
// wheel queued as events in those pixels, keys as the game names them. The first finger down is the pointer until it
// lifts; the others are ignored, as a phone game's single pointer wants.
class WebCanvas {
public:
    struct Pixels {
        int width;
        int height;
        // Device pixels per CSS pixel.
        double ratio;
    };

    // The canvas's size in device pixels as the page lays it out, before it has a context.
    static Pixels Measure(const std::string& selector);

    // Throws when the browser gives no WebGL context.
    explicit WebCanvas(std::string selector);
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    // The drawing buffer's share of the canvas's device pixels in each direction, from the next poll.
    void SetShare(double share) { share_ = share; }
    // Follows the canvas's size and hands over the events since the last call.
    std::vector<InputEvent> PollEvents();
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Drawing-buffer pixels per CSS pixel.
    double PixelRatio() const { return ratio_; }
    static double Seconds();

private:
    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
    static EM_BOOL OnWheel(int type, const EmscriptenWheelEvent* event, void* self);
    static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* self);
    void Resize();
    glm::vec2 FromCss(long cssX, long cssY) const;

    std::string selector_;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    int width_ = 1;
    int height_ = 1;
    double ratio_ = 1.0;
    double share_ = 1.0;
    std::optional<long> finger_;
    bool mouseDown_ = false;
    std::vector<InputEvent> events_;
};

}  // namespace voxtrench
