#pragma once

#include <optional>

#include "platform/Display.hpp"

namespace voxtrench {

// A window's or a page's canvas as the game's screen: its pixels when the game started, and the
// part of them that is safe. A resolution request takes effect when the frame ends, as on a device.
class WindowDisplay final : public Display {
public:
    WindowDisplay(int width, int height, SafeAreaRect safeArea);
    // All of it safe, as a window is.
    WindowDisplay(int width, int height)
        : WindowDisplay(width, height, {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)}) {}

    int ScreenWidth() const override { return width_; }
    int ScreenHeight() const override { return height_; }
    void SetResolution(int width, int height, int preferredRefreshRate = 0) override;
    int RenderWidth() const override { return renderWidth_; }
    int RenderHeight() const override { return renderHeight_; }
    SafeAreaRect SafeArea() const override { return safeArea_; }
    // The resolution the frame is drawn at: one asked for during the frame already, so that the
    // first picture, drawn while the start-up's request waits for the frame to end, is not made
    // at the full size only to be dropped.
    int DrawWidth() const { return pending_ ? pending_->width : renderWidth_; }
    int DrawHeight() const { return pending_ ? pending_->height : renderHeight_; }
    // Every pixel is lit alike.
    void SetPixelLightCount(int /*count*/) override {}

    void EndFrame();

private:
    struct Size {
        int width;
        int height;
    };

    int width_;
    int height_;
    SafeAreaRect safeArea_;
    int renderWidth_;
    int renderHeight_;
    std::optional<Size> pending_;
};

}  // namespace voxtrench
