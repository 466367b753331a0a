#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/FailurePlan.hpp"
#include "platform/ShareSheet.hpp"

namespace voxtrench {

// A share sheet that opens nowhere and remembers every attempt.
class RecordingShareSheet final : public ShareSheet {
public:
    struct Attempt {
        ShareContent content;
        // Whether the image file was there when the sheet was opened.
        bool imageExisted = false;
        // The error returned, if the attempt failed.
        std::optional<std::string> error;
    };

    std::optional<std::string> Share(const ShareContent& content) override;

    FailurePlan& Failures() { return failures_; }
    const std::vector<Attempt>& Attempts() const { return attempts_; }

private:
    FailurePlan failures_;
    std::vector<Attempt> attempts_;
};

}  // namespace voxtrench
