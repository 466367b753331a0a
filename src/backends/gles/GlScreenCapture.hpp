#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/ScreenCapture.hpp"

namespace voxtrench {

// The pixels of a drawn frame: RGBA, rows from the top.
struct FramePixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Screenshots of what the window shows, read back after the frame is drawn and written as PNG
// into the data folder. Only plain file names are taken: a name with a folder in it could write
// anywhere the player may.
class GlScreenCapture final : public ScreenCapture {
public:
    using Reader = std::function<FramePixels()>;

    GlScreenCapture(std::filesystem::path dataFolder, Reader reader)
        : dataFolder_(std::move(dataFolder)), reader_(std::move(reader)) {}

    void CaptureScreenshot(const std::string& fileName) override;
    void WritePending() override;

    static bool IsPlainFileName(const std::string& fileName);

private:
    std::filesystem::path dataFolder_;
    Reader reader_;
    std::vector<std::string> pending_;
};

}  // namespace voxtrench
