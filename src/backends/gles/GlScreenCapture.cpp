/*
 * Queues screenshot names and writes them all from one readback when WritePending runs, so every
 * file queued since the last write shows the same frame.
 */
#include "backends/gles/GlScreenCapture.hpp"

#include "engine/Log.hpp"
#include "platform/PngFile.hpp"

namespace voxtrench {

bool GlScreenCapture::IsPlainFileName(const std::string& fileName) {
    // The explicit length of 3 keeps the zero byte in the set, which a C string would end at.
    return !fileName.empty() && fileName != "." && fileName != ".." &&
           fileName.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

void GlScreenCapture::CaptureScreenshot(const std::string& fileName) {
    if (!IsPlainFileName(fileName)) {
        engine::Log::Error("GlScreenCapture: a screenshot needs a plain file name, not " + fileName);
        return;
    }
    pending_.push_back(fileName);
}

void GlScreenCapture::WritePending() {
    if (pending_.empty()) return;
    const FramePixels frame = reader_();
    for (const std::string& fileName : pending_) {
        if (!WritePngAtomically(dataFolder_ / fileName, frame.width, frame.height, frame.rgba)) {
            engine::Log::PlayerError("GlScreenCapture: could not write " + (dataFolder_ / fileName).string());
        }
    }
    // Names that failed to write are dropped too, not retried.
    pending_.clear();
}

}  // namespace voxtrench
