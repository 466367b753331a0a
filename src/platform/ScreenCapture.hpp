#pragma once

#include <string>

namespace voxtrench {

// Screenshots of the frame, written after it is drawn, through a temporary file renamed into
// place so that a reader never sees half a file.
class ScreenCapture {
public:
    virtual ~ScreenCapture() = default;
    // Asks for the next drawn frame to be saved as `fileName` in the data folder.
    virtual void CaptureScreenshot(const std::string& fileName) = 0;
    // Writes what was asked for; the main loop calls it after drawing.
    virtual void WritePending() = 0;
};

}  // namespace voxtrench
