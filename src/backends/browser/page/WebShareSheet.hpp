#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ScreenNotice.hpp"
#include "platform/ShareSheet.hpp"

namespace voxtrench {

// The browser's share sheet (the Web Share API), with the screenshot as a file where the browser
// takes files; where there is no share sheet, the text goes to the clipboard and a notice says so.
// What cannot even start is the caller's error; what fails later, once the player has seen the
// sheet, is logged and shown.
class WebShareSheet final : public ShareSheet {
public:
    using Now = std::function<double()>;

    struct Attempt {
        ShareContent content;
        // "pending" until the browser has answered; then "shared", "copied", "cancelled" or the error.
        std::string outcome = "pending";
    };

    WebShareSheet(ScreenNotice& notice, Now now) : notice_(notice), now_(std::move(now)) {}

    std::optional<std::string> Share(const ShareContent& content) override;
    // The browser's answer to attempt `index`.
    void Settle(std::size_t index, std::string outcome);

    const std::vector<Attempt>& Attempts() const { return attempts_; }

private:
    ScreenNotice& notice_;
    Now now_;
    std::vector<Attempt> attempts_;
};

}  // namespace voxtrench
