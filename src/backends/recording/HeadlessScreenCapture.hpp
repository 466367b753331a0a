#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/ScreenCapture.hpp"

namespace voxtrench {

// Screenshots without a screen: each asked-for file becomes a small image of one colour, written
// when the frame's captures are written, never during the request.
class HeadlessScreenCapture final : public ScreenCapture {
public:
    explicit HeadlessScreenCapture(std::filesystem::path dataFolder);

    void CaptureScreenshot(const std::string& fileName) override;
    void WritePending() override;

    std::size_t PendingCount() const { return pending_.size(); }
    // Full paths of the files written so far, in order.
    const std::vector<std::filesystem::path>& Written() const { return written_; }

    static constexpr int kSize = 8;
    static constexpr std::array<std::uint8_t, 4> kColour{0x33, 0x66, 0x99, 0xFF};

private:
    std::filesystem::path dataFolder_;
    std::vector<std::string> pending_;
    std::vector<std::filesystem::path> written_;
};

}  // namespace voxtrench
