#pragma once

#include <optional>

#include "platform/Display.hpp"

namespace voxtrench {

// The game's window as its screen: the size it opened at, the whole of it safe. A resolution
// request takes effect when the frame ends, as on a device.
class DesktopDisplay final : public Display {
public:
    DesktopDisplay(int width, int height);

    int ScreenWidth() const override { return width_; }
    int ScreenHeight() const override { return height_; }
    void SetResolution(int width, int height, int preferredRefreshRate = 0) override;
    int RenderWidth() const override { return renderWidth_; }
    int RenderHeight() const override { return renderHeight_; }
    SafeAreaRect SafeArea() const override;
    // The resolution the frame is drawn at: one asked for during the frame already, so that the
    // first picture, drawn while the start-up's request waits for the frame to end, is not made
    // at the full size only to be dropped.
    int DrawWidth() const { return pending_ ? pending_->width : renderWidth_; }
    int DrawHeight() const { return pending_ ? pending_->height : renderHeight_; }
    void SetPixelLightCount(int count) override { pixelLightCount_ = count; }

    void EndFrame();

private:
    struct Size {
        int width;
        int height;
    };

    int width_;
    int height_;
    int renderWidth_;
    int renderHeight_;
    std::optional<Size> pending_;
    int pixelLightCount_ = 1;
};

}  // namespace voxtrench
