#pragma once

#include <optional>
#include <vector>

#include "platform/Display.hpp"

namespace voxtrench {

// A screen of a fixed size. Resolution requests are recorded and, like on a device, take effect
// only when the frame ends.
class HeadlessDisplay final : public Display {
public:
    struct ResolutionRequest {
        int width;
        int height;
        int preferredRefreshRate;
    };

    HeadlessDisplay(int width, int height);

    int ScreenWidth() const override { return width_; }
    int ScreenHeight() const override { return height_; }
    void SetResolution(int width, int height, int preferredRefreshRate = 0) override;
    int RenderWidth() const override { return renderWidth_; }
    int RenderHeight() const override { return renderHeight_; }
    SafeAreaRect SafeArea() const override;
    void SetPixelLightCount(int count) override { pixelLightCount_ = count; }

    // Applies the last resolution request of the frame.
    void EndFrame();
    void SetSafeArea(SafeAreaRect area) { safeArea_ = area; }
    const std::vector<ResolutionRequest>& ResolutionRequests() const { return requests_; }
    std::optional<int> PixelLightCount() const { return pixelLightCount_; }

private:
    int width_;
    int height_;
    int renderWidth_;
    int renderHeight_;
    std::optional<ResolutionRequest> pendingRequest_;
    std::vector<ResolutionRequest> requests_;
    std::optional<SafeAreaRect> safeArea_;
    std::optional<int> pixelLightCount_;
};

}  // namespace voxtrench
