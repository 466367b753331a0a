#pragma once

#include <optional>

#include "platform/Display.hpp"

namespace voxtrench {

// The page's canvas as the phone's screen: its pixels when the game started, less what the safe
// area's insets hide. A resolution request takes effect when the frame ends, as on a device.
class WebDisplay final : public Display {
public:
    WebDisplay(int width, int height, SafeAreaRect safeArea);

    int ScreenWidth() const override { return width_; }
    int ScreenHeight() const override { return height_; }
    void SetResolution(int width, int height, int preferredRefreshRate = 0) override;
    int RenderWidth() const override { return renderWidth_; }
    int RenderHeight() const override { return renderHeight_; }
    SafeAreaRect SafeArea() const override { return safeArea_; }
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
