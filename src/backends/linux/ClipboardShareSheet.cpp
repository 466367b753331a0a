/*
 * Checks the screenshot, joins text and link, copies them and shows a notice; a returned text is
 * the failure, and nullopt means success.
 */
#include "backends/linux/ClipboardShareSheet.hpp"

#include <filesystem>
#include <system_error>

namespace voxtrench {

std::optional<std::string> ClipboardShareSheet::Share(const ShareContent& content) {
    std::error_code error;
    // With an error code the check does not throw; a path that cannot be examined counts as
    // missing.
    if (!content.imagePath.empty() && !std::filesystem::is_regular_file(content.imagePath, error)) {
        return "the screenshot to share is missing: " + content.imagePath;
    }
    std::string text = content.text;
    if (!content.link.empty()) text += (text.empty() ? "" : " ") + content.link;
    if (!clipboard_) return std::string("no clipboard");
    clipboard_(text);
    std::string notice = "Copied to the clipboard";
    if (!content.imagePath.empty()) notice += "\nScreenshot saved: " + content.imagePath;
    notice_.Show(std::move(notice), now_());
    return std::nullopt;
}

}  // namespace voxtrench
