#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/ScreenNotice.hpp"
#include "platform/ShareSheet.hpp"

namespace voxtrench {

// A desktop has no share sheet: the text (and the link) goes to the clipboard, a copy of the
// screenshot goes to the user's pictures folder (where the player looks for it, rather than in
// the game's data folder), and a notice on screen says so. Without a pictures folder the
// screenshot stays where it was saved, and the notice names that place.
class ClipboardShareSheet final : public ShareSheet {
public:
    using Clipboard = std::function<void(const std::string& text)>;
    using Now = std::function<double()>;
    using PicturesFolder = std::function<std::optional<std::filesystem::path>()>;

    ClipboardShareSheet(Clipboard clipboard, ScreenNotice& notice, Now now,
                        PicturesFolder picturesFolder = XdgPicturesFolder)
        : clipboard_(std::move(clipboard)),
          notice_(notice),
          now_(std::move(now)),
          picturesFolder_(std::move(picturesFolder)) {}

    std::optional<std::string> Share(const ShareContent& content) override;

    // What `xdg-user-dir PICTURES` names, when that is a folder other than the home folder
    // (which is its answer when the user has none).
    static std::optional<std::filesystem::path> XdgPicturesFolder();
    // Screenshots are kept, never replaced: voxtrench-1.png, voxtrench-2.png and so on.
    static constexpr int kMostCopies = 10000;

private:
    std::filesystem::path CopyToPictures(const std::filesystem::path& image) const;

    Clipboard clipboard_;
    ScreenNotice& notice_;
    Now now_;
    PicturesFolder picturesFolder_;
};

}  // namespace voxtrench
