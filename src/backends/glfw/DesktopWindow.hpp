#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/InputEvent.hpp"

struct GLFWwindow;

namespace voxtrench {

// The game's window through GLFW, with an OpenGL ES 2.0 context made current and swaps that
// wait for the display's refresh. Mouse, touch (which the system hands on as the pointer) and
// keys are queued as events for the frame to read.
class DesktopWindow {
public:
    // Throws with GLFW's reason when no window or context can be had.
    DesktopWindow(int width, int height, const std::string& title);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Hands over the events that arrived since the last call, without waiting for any.
    std::vector<InputEvent> PollEvents();
    // Sleeps until an event arrives or `seconds` pass; returns whether anything asks for a frame:
    // an event for the game, the window uncovered or resized, or a close.
    bool WaitEvents(double seconds);
    // Whether the window can be seen at all: not minimised, not hidden.
    bool Shown() const;
    // Whether the window's picture was lost (uncovered, restored, resized) since the last call.
    bool TakeUncovered() { return std::exchange(uncovered_, false); }
    bool ShouldClose() const;
    void RequestClose();
    void SwapBuffers();
    int FramebufferWidth() const;
    int FramebufferHeight() const;
    void SetClipboard(const std::string& text);
    void SetIcon(int size, const std::vector<std::uint8_t>& rgba);
    static double Seconds();

private:
    static DesktopWindow& From(GLFWwindow* window);
    glm::vec2 PointerPixels() const;

    GLFWwindow* window_ = nullptr;
    std::vector<InputEvent> events_;
    bool uncovered_ = false;
};

}  // namespace voxtrench
