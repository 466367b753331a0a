#pragma once

#include <optional>
#include <string>

namespace voxtrench {

struct ShareContent {
    std::string text;
    std::string link;
    // Full path of an image file, or empty.
    std::string imagePath;
};

// The system's share sheet. Returns an error message when it could not be opened.
class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    virtual std::optional<std::string> Share(const ShareContent& content) = 0;
};

}  // namespace voxtrench
