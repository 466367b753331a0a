/*
 * Drives a screenshot capture with a counting pixel source, and checks that a request alone writes
 * nothing, that WritePending then reads the frame once and writes a PNG, and that names with
 * folders are refused.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "backends/gles/GlScreenCapture.hpp"
#include "support/TempFolder.hpp"

namespace voxtrench {
namespace {

TEST(GlScreenCaptureTest, WritesTheDrawnFrameAfterTheDrawAndRefusesNamesWithFolders) {
    testing::TempFolder folder;
    int reads = 0;
    GlScreenCapture capture(folder.Path(), [&] {
        ++reads;
        // Two RGBA pixels, red then blue.
        return FramePixels{2, 1, {255, 0, 0, 255, 0, 0, 255, 255}};
    });
    for (const char* bad : {"../escape.png", "sub/image.png", "", ".."})
        capture.CaptureScreenshot(bad);
    // Refused names leave nothing pending, so the frame is not even read.
    capture.WritePending();
    EXPECT_EQ(reads, 0);
    capture.CaptureScreenshot("image.png");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "image.png"));
    capture.WritePending();
    EXPECT_EQ(reads, 1);
    std::ifstream png(folder.Path() / "image.png", std::ios::binary);
    std::string magic(4, '\0');
    png.read(magic.data(), 4);
    EXPECT_EQ(magic, "\x89PNG");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "escape.png"));
}

}  // namespace
}  // namespace voxtrench
