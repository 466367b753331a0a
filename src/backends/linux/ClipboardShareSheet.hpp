#pragma once

#include <functional>
#include <string>

#include "platform/ScreenNotice.hpp"
#include "platform/ShareSheet.hpp"

namespace voxtrench {

// A desktop has no share sheet: the text (and the link) goes to the clipboard, the screenshot
// stays where it was saved, and a notice on screen says so.
class ClipboardShareSheet final : public ShareSheet {
public:
    using Clipboard = std::function<void(const std::string& text)>;
    using Now = std::function<double()>;

    ClipboardShareSheet(Clipboard clipboard, ScreenNotice& notice, Now now)
        : clipboard_(std::move(clipboard)), notice_(notice), now_(std::move(now)) {}

    std::optional<std::string> Share(const ShareContent& content) override;

private:
    Clipboard clipboard_;
    ScreenNotice& notice_;
    Now now_;
};

}  // namespace voxtrench
