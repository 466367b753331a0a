/*
 * Runs the share sheet with a recording clipboard function, a fixed clock and a pictures folder
 * picked by the test. Share answers with nothing on success and with an error otherwise, so each
 * test checks that answer together with the copied texts, the on-screen notice or the files on
 * disk. The last test replaces the injected folder lookup with the real one, steered through the
 * process environment.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "backends/linux/ClipboardShareSheet.hpp"
#include "support/TempFolder.hpp"

namespace voxtrench {
namespace {

// A share leaves the game's own screenshot where it was taken and puts a copy, under a name of
// its own, where the player keeps pictures; without that folder the notice names the original.
TEST(ClipboardShareSheetTest, CopiesTheTextAndTheScreenshotToThePicturesFolderAndNamesItOnScreen) {
    testing::TempFolder folder;
    const auto image = (folder.Path() / "image.png").string();
    std::ofstream(image) << "png";
    const auto pictures = folder.Path() / "Pictures";
    std::filesystem::create_directory(pictures);
    // Taking the first name forces the sheet on to the next free number, voxtrench-2.png, and lets
    // the test prove that an existing picture is not overwritten.
    std::ofstream(pictures / "voxtrench-1.png") << "an earlier share, kept";
    std::vector<std::string> copied;
    ScreenNotice notice;
    // The clock stands still at 10 s, so a notice is still up at 10.5 and gone just after 10 plus
    // kSeconds.
    ClipboardShareSheet sheet([&](const std::string& text) { copied.push_back(text); }, notice, [] { return 10.0; },
                              [&] { return pictures; });
    EXPECT_EQ(sheet.Share({"[VOXTRENCH] EASY", "", image}), std::nullopt);
    EXPECT_EQ(notice.At(10.5), "Copied to the clipboard\nScreenshot saved: " + (pictures / "voxtrench-2.png").string());
    // A share without an image replaces the earlier notice, so the screenshot line must vanish.
    // Text and address are joined by one space, while the first share, with an empty address, gets
    // no trailing space.
    EXPECT_EQ(sheet.Share({"Play", "https://example.org", ""}), std::nullopt);
    EXPECT_EQ(copied, (std::vector<std::string>{"[VOXTRENCH] EASY", "Play https://example.org"}));
    EXPECT_EQ(notice.At(10.5), "Copied to the clipboard");
    EXPECT_EQ(notice.At(10.0 + ScreenNotice::kSeconds + 0.1), "");

    std::ifstream copy(pictures / "voxtrench-2.png");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copy), {}), "png");
    std::ifstream earlier(pictures / "voxtrench-1.png");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(earlier), {}), "an earlier share, kept");
    EXPECT_TRUE(std::filesystem::exists(image));

    // With no folder to copy into, the share still succeeds and the notice gives the path of the
    // original image.
    ClipboardShareSheet noPictures([](const std::string&) {}, notice, [] { return 20.0; }, [] { return std::nullopt; });
    EXPECT_EQ(noPictures.Share({"text", "", image}), std::nullopt);
    EXPECT_EQ(notice.At(20.5), "Copied to the clipboard\nScreenshot saved: " + image);
}

TEST(ClipboardShareSheetTest, AMissingScreenshotIsAnErrorSoTheCallerCanShareWithoutIt) {
    std::vector<std::string> copied;
    ScreenNotice notice;
    const auto none = [] { return std::optional<std::filesystem::path>(); };
    ClipboardShareSheet sheet([&](const std::string& text) { copied.push_back(text); }, notice, [] { return 0.0; },
                              none);
    EXPECT_TRUE(sheet.Share({"text", "", "/nonexistent/image.png"}).has_value());
    // The clipboard must be untouched after the error, so that a second try without the image does
    // not follow a half-done share.
    EXPECT_TRUE(copied.empty());
    // A null copy function makes even a share of plain text an error.
    ClipboardShareSheet noClipboard(
        nullptr, notice, [] { return 0.0; }, none);
    EXPECT_TRUE(noClipboard.Share({"text", "", ""}).has_value());
}

// Debian's xdg-user-dir, on a home of the test's own: the pictures folder the user's
// user-dirs.dirs names, and none when it names none (xdg-user-dir then answers the home itself)
// or names a folder that is not there.
TEST(ClipboardShareSheetTest, ThePicturesFolderIsTheOneXdgUserDirNames) {
    testing::TempFolder folder;
    const auto home = folder.Path() / "home";
    std::filesystem::create_directories(home / ".config");
    std::filesystem::create_directory(home / "Bilder");
    // The values are copied into strings because setenv may invalidate the pointers getenv
    // returned. After that, savedConfig serves only to tell an unset variable from an empty one.
    const std::string savedHome = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
    const char* savedConfig = std::getenv("XDG_CONFIG_HOME");
    const std::string savedConfigValue = savedConfig != nullptr ? savedConfig : "";
    setenv("HOME", home.c_str(), 1);
    // If set, this variable would take precedence over .config under the home, and the
    // user-dirs.dirs written below would be ignored.
    unsetenv("XDG_CONFIG_HOME");
    const struct {
        const char* dirs;
        std::optional<std::filesystem::path> pictures;
    } cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", home / "Bilder"},
        {"XDG_MUSIC_DIR=\"$HOME/Bilder\"\n", std::nullopt},
        {"XDG_PICTURES_DIR=\"$HOME/Gone\"\n", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dirs);
        // Opening the stream truncates the previous case's text, and the temporary closes at the
        // end of the statement, so the whole text is on disk before the lookup runs.
        std::ofstream(home / ".config" / "user-dirs.dirs") << c.dirs;
        EXPECT_EQ(ClipboardShareSheet::XdgPicturesFolder(), c.pictures);
    }
    // The environment belongs to the whole process, so later tests would otherwise see the
    // temporary home.
    setenv("HOME", savedHome.c_str(), 1);
    if (savedConfig != nullptr) setenv("XDG_CONFIG_HOME", savedConfigValue.c_str(), 1);
}

}  // namespace
}  // namespace voxtrench
