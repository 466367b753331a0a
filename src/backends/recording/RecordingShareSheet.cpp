/*
 * Each share takes its outcome from the failure plan and is recorded with it.
 */
#include "backends/recording/RecordingShareSheet.hpp"

#include <filesystem>
#include <system_error>

namespace voxtrench {

std::optional<std::string> RecordingShareSheet::Share(const ShareContent& content) {
    std::error_code ignored;
    // Checked now, since the file may change before the attempts are read.
    const bool imageExisted =
        !content.imagePath.empty() && std::filesystem::is_regular_file(content.imagePath, ignored);
    auto error = failures_.Take();
    attempts_.push_back({content, imageExisted, error});
    return error;
}

}  // namespace voxtrench
