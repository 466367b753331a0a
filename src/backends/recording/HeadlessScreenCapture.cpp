/*
 * Screenshot names are checked and queued when asked for, and a later WritePending turns the queue
 * into PNG files under the data folder. Only files that were really written join the written list.
 */
#include "backends/recording/HeadlessScreenCapture.hpp"

#include "engine/Log.hpp"
#include "platform/PngFile.hpp"

namespace voxtrench {
namespace {

// Only a plain name: a path could write outside the data folder.
bool IsPlainFileName(const std::string& fileName) {
    const std::filesystem::path path(fileName);
    // A name equals its own filename only without a folder part: "a/b.png" has the filename
    // "b.png" and is refused.
    return !fileName.empty() && path.filename() == path && fileName != "." && fileName != "..";
}

}  // namespace

HeadlessScreenCapture::HeadlessScreenCapture(std::filesystem::path dataFolder) : dataFolder_(std::move(dataFolder)) {}

void HeadlessScreenCapture::CaptureScreenshot(const std::string& fileName) {
    if (!IsPlainFileName(fileName)) {
        engine::Log::Error("Screenshot refused: not a plain file name: " + fileName);
        return;
    }
    pending_.push_back(fileName);
}

void HeadlessScreenCapture::WritePending() {
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < kSize * kSize; ++i)
        pixels.insert(pixels.end(), kColour.begin(), kColour.end());
    for (const std::string& fileName : pending_) {
        const auto path = dataFolder_ / fileName;
        if (WritePngAtomically(path, kSize, kSize, pixels)) {
            written_.push_back(path);
        } else {
            engine::Log::PlayerError("Screenshot could not be written: " + path.string());
        }
    }
    // Names whose write failed go too, so a failure is logged once and not retried.
    pending_.clear();
}

}  // namespace voxtrench
