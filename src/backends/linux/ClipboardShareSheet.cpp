/*
 * Shares by joining text and link for the clipboard, copying the screenshot to the pictures folder
 * and showing a notice. Problems that stop a share are returned as text before the clipboard is
 * touched; a failed screenshot copy only changes the path the notice names.
 */
#include "backends/linux/ClipboardShareSheet.hpp"

#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace voxtrench {

std::optional<std::string> ClipboardShareSheet::Share(const ShareContent& content) {
    std::error_code error;
    if (!content.imagePath.empty() && !std::filesystem::is_regular_file(content.imagePath, error)) {
        return "the screenshot to share is missing: " + content.imagePath;
    }
    std::string text = content.text;
    // The space goes in only after a text, so a link on its own is copied bare.
    if (!content.link.empty()) text += (text.empty() ? "" : " ") + content.link;
    if (!clipboard_) return std::string("no clipboard");
    clipboard_(text);
    std::string notice = "Copied to the clipboard";
    if (!content.imagePath.empty()) notice += "\nScreenshot saved: " + CopyToPictures(content.imagePath).string();
    notice_.Show(std::move(notice), now_());
    return std::nullopt;
}

std::filesystem::path ClipboardShareSheet::CopyToPictures(const std::filesystem::path& image) const {
    const auto folder = picturesFolder_ ? picturesFolder_() : std::nullopt;
    if (!folder) return image;
    for (int number = 1; number <= kMostCopies; ++number) {
        const auto copy = *folder / ("voxtrench-" + std::to_string(number) + ".png");
        std::error_code error;
        // A number whose file cannot be checked is passed over like a taken one.
        if (std::filesystem::exists(copy, error) || error) continue;
        // copy_file refuses an existing target by default, so a file that appeared since the check
        // is kept; any failure ends the search and the original path is returned.
        if (std::filesystem::copy_file(image, copy, error)) return copy;
        break;
    }
    return image;
}

std::optional<std::filesystem::path> ClipboardShareSheet::XdgPicturesFolder() {
    FILE* answer = popen("xdg-user-dir PICTURES 2>/dev/null", "r");
    if (answer == nullptr) return std::nullopt;
    std::string text;
    char buffer[512];
    while (text.size() < 4096) {
        const std::size_t read = std::fread(buffer, 1, sizeof buffer, answer);
        if (read == 0) break;
        text.append(buffer, read);
    }
    pclose(answer);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    const std::filesystem::path folder(text);
    std::error_code error;
    // An empty answer, as when the command is not found, makes a path that is not absolute and
    // ends here.
    if (!folder.is_absolute() || !std::filesystem::is_directory(folder, error)) return std::nullopt;
    const char* home = std::getenv("HOME");
    if (home != nullptr && std::filesystem::equivalent(folder, home, error)) return std::nullopt;
    return folder;
}

}  // namespace voxtrench
