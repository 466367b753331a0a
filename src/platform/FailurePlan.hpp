#pragma once

#include <optional>
#include <string>

namespace voxtrench {

// Which of the coming operations of a headless twin fail, and with what message: none, the next
// few, or all of them until cleared.
class FailurePlan {
public:
    void FailNext(int count, std::string message) {
        remaining_ = count > 0 ? count : 0;
        always_ = false;
        message_ = std::move(message);
    }
    void FailAll(std::string message) {
        always_ = true;
        message_ = std::move(message);
    }
    void Clear() {
        remaining_ = 0;
        always_ = false;
    }

    // Decides one operation: its failure message, or none when it succeeds.
    std::optional<std::string> Take() {
        if (always_) return message_;
        if (remaining_ == 0) return std::nullopt;
        --remaining_;
        return message_;
    }

private:
    int remaining_ = 0;
    bool always_ = false;
    std::string message_;
};

}  // namespace voxtrench
