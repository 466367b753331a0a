#pragma once

namespace voxtrench {

struct SafeAreaRect {
    // In screen pixels, origin at the bottom left.
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

class Display {
public:
    virtual ~Display() = default;
    virtual int ScreenWidth() const = 0;
    virtual int ScreenHeight() const = 0;
    // Asks to render full-screen at this size; it takes effect when the frame ends.
    virtual void SetResolution(int width, int height, int preferredRefreshRate = 0) = 0;
    virtual int RenderWidth() const = 0;
    virtual int RenderHeight() const = 0;
    virtual SafeAreaRect SafeArea() const = 0;
    virtual void SetPixelLightCount(int count) = 0;
};

}  // namespace voxtrench
