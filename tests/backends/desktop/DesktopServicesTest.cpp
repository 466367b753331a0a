/*
 * Checks the desktop side of the game: opening addresses, saving screenshots, sharing, and sizing
 * the picture. The classes that reach outside take functions for the launcher, frame reader,
 * clipboard, clock or pictures folder, so most tests pass in lambdas and record the calls.
 * Screenshots and resolution changes work in two steps, a request first and its effect at a later
 * call, and the tests check the state on both sides of that call. The environment and pictures
 * folder tests change process-wide variables and use real programs.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "backends/TempFolder.hpp"
#include "backends/gles/GlScreenCapture.hpp"
#include "backends/gles/GlesRenderer.hpp"
#include "backends/glfw/DesktopDisplay.hpp"
#include "backends/linux/ClipboardShareSheet.hpp"
#include "backends/linux/XdgAddressOpener.hpp"

namespace voxtrench {
namespace {

// The flag says whether the launcher must be called at all; a refused address must not reach it in
// any form.
struct AddressCase {
    const char* address;
    bool opened;
};

class XdgAddressOpenerTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(XdgAddressOpenerTest, HandsOnlyWebAndStoreAddressesToXdgOpenAsOneArgument) {
    std::vector<std::vector<std::string>> launched;
    // Records the arguments instead of starting a program. Returning true reports that the start
    // succeeded.
    XdgAddressOpener opener([&](const std::vector<std::string>& arguments) {
        launched.push_back(arguments);
        return true;
    });
    opener.Open(GetParam().address);
    if (GetParam().opened) {
        ASSERT_EQ(launched.size(), 1u);
        // Comparing the whole list shows that the address is passed on unchanged as one argument,
        // with no shell line that could split it. An address with capitals keeps them.
        EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", GetParam().address}));
    } else {
        EXPECT_TRUE(launched.empty());
    }
}

// The scheme is matched without regard to case, and only http, https and market get through. The
// text --help would be taken by xdg-open as an option, "https:" has nothing after the scheme, and
// a space or line break anywhere refuses the whole address.
INSTANTIATE_TEST_SUITE_P(Addresses, XdgAddressOpenerTest,
                         ::testing::Values(AddressCase{"https://example.org/privacy", true},
                                           AddressCase{"http://example.org/", true},
                                           AddressCase{"market://details?id=org.voxtrench", true},
                                           AddressCase{"HTTPS://EXAMPLE.ORG/", true},
                                           AddressCase{"file:///etc/passwd", false},
                                           AddressCase{"javascript:alert(1)", false}, AddressCase{"--help", false},
                                           AddressCase{"https:", false}, AddressCase{"https://a.org/ x", false},
                                           AddressCase{"https://a.org/\nrm", false}, AddressCase{"", false}));

TEST(XdgAddressOpenerFailureTest, AnOpenerThatCannotStartLosesNothingElse) {
    // Returning false means the program could not be started. Open has to absorb that without
    // throwing.
    XdgAddressOpener opener([](const std::vector<std::string>&) { return false; });
    EXPECT_NO_THROW(opener.Open("https://example.org/"));
}

// The real launcher, with an xdg-open of the test's own first on the path that writes down the
// environment it was given.
TEST(XdgAddressOpenerEnvironmentTest, TheOpenerGetsNoneOfTheGamesSettings) {
    testing::TempFolder folder;
    const auto seen = folder.Path() / "environment.txt";
    const auto fake = folder.Path() / "xdg-open";
    // The script writes to a .part file and renames it when it is complete. The loop below waits
    // for the final name to exist, so without the rename it could read a half-written file.
    std::ofstream(fake) << "#!/bin/sh\nenv > '" << seen.string() << ".part' && mv '" << seen.string() << ".part' '"
                        << seen.string() << "'\n";
    // A file made by a stream is not executable, and the search along PATH would pass over it.
    std::filesystem::permissions(fake, std::filesystem::perms::owner_all);
    // The test's folder comes first so that its xdg-open wins. The old path stays behind it
    // because the script itself needs env and mv.
    const std::string path = folder.Path().string() + ":" + std::getenv("PATH");
    setenv("PATH", path.c_str(), 1);
    setenv("VOXTRENCH_OBJECTSTORERESTKEY", "the-key-that-stays-home", 1);
    setenv("VOXTRENCH_OBJECTSTOREADDRESS", "https://ranking.example/parse", 1);

    // Without an argument the opener uses its real launcher. The script runs in another process,
    // so its result is polled every 10 milliseconds for up to 30 seconds.
    XdgAddressOpener().Open("https://example.org/");
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!std::filesystem::exists(seen) && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream file(seen);
    const std::string environment(std::istreambuf_iterator<char>(file), {});
    // Also guards the next check. If the script never ran, the text read is empty, and looking for
    // VOXTRENCH_ alone would pass.
    EXPECT_NE(environment.find("PATH=" + path), std::string::npos) << "the rest of the environment is passed on";
    EXPECT_EQ(environment.find("VOXTRENCH_"), std::string::npos) << environment;
    // The variables belong to the whole process, so they are removed again before other tests run.
    unsetenv("VOXTRENCH_OBJECTSTORERESTKEY");
    unsetenv("VOXTRENCH_OBJECTSTOREADDRESS");
}

TEST(GlScreenCaptureTest, WritesTheDrawnFrameAfterTheDrawAndRefusesNamesWithFolders) {
    testing::TempFolder folder;
    int reads = 0;
    // Stands in for reading the drawn frame: two pixels of four bytes each, one red and one blue.
    // The counter shows when the frame is really read.
    GlScreenCapture capture(folder.Path(), [&] {
        ++reads;
        return FramePixels{2, 1, {255, 0, 0, 255, 0, 0, 255, 255}};
    });
    for (const char* bad : {"../escape.png", "sub/image.png", "", ".."})
        capture.CaptureScreenshot(bad);
    // None of the refused names may leave a request behind, so with nothing pending the frame is
    // not read at all.
    capture.WritePending();
    EXPECT_EQ(reads, 0);
    // Only notes the name. The file must not exist until WritePending runs, because the frame has
    // not been drawn when the request is made.
    capture.CaptureScreenshot("image.png");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "image.png"));
    capture.WritePending();
    EXPECT_EQ(reads, 1);
    std::ifstream png(folder.Path() / "image.png", std::ios::binary);
    // The first four bytes of the PNG signature are enough to show that an encoded image was
    // written and not raw pixels.
    std::string magic(4, '\0');
    png.read(magic.data(), 4);
    EXPECT_EQ(magic, "\x89PNG");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "escape.png"));
}

// A share leaves the game's own screenshot where it was taken and puts a copy, under a name of
// its own, where the player keeps pictures; without that folder the notice names the original.
TEST(ClipboardShareSheetTest, CopiesTheTextAndTheScreenshotToThePicturesFolderAndNamesItOnScreen) {
    testing::TempFolder folder;
    const auto image = (folder.Path() / "image.png").string();
    std::ofstream(image) << "png";
    const auto pictures = folder.Path() / "Pictures";
    std::filesystem::create_directory(pictures);
    // Takes the first number, so the copy has to move on to voxtrench-2.png instead of overwriting
    // this one.
    std::ofstream(pictures / "voxtrench-1.png") << "an earlier share, kept";
    std::vector<std::string> copied;
    ScreenNotice notice;
    // The clock stands still at 10.0, so the notice begins then and the times asked for below are
    // relative to it.
    ClipboardShareSheet sheet([&](const std::string& text) { copied.push_back(text); }, notice, [] { return 10.0; },
                              [&] { return pictures; });
    // An empty result means that no error occurred; a failed share returns a value instead.
    EXPECT_EQ(sheet.Share({"[VOXTRENCH] EASY", "", image}), std::nullopt);
    EXPECT_EQ(notice.At(10.5), "Copied to the clipboard\nScreenshot saved: " + (pictures / "voxtrench-2.png").string());
    EXPECT_EQ(sheet.Share({"Play", "https://example.org", ""}), std::nullopt);
    // Text and address are joined by one space. The first share has no address and is copied
    // without a trailing space.
    EXPECT_EQ(copied, (std::vector<std::string>{"[VOXTRENCH] EASY", "Play https://example.org"}));
    // The second share had no image, so its shorter notice has replaced the first one and no
    // screenshot line remains.
    EXPECT_EQ(notice.At(10.5), "Copied to the clipboard");
    // A tenth of a second past the display time, the notice is gone.
    EXPECT_EQ(notice.At(10.0 + ScreenNotice::kSeconds + 0.1), "");

    std::ifstream copy(pictures / "voxtrench-2.png");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copy), {}), "png");
    std::ifstream earlier(pictures / "voxtrench-1.png");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(earlier), {}), "an earlier share, kept");
    EXPECT_TRUE(std::filesystem::exists(image));

    // Uses the same notice with a later clock. The share still succeeds without a pictures folder,
    // so a missing folder is not treated as an error.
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
    // The missing image is noticed before the clipboard is touched. The caller can then share
    // again without the image, and the text is not copied twice.
    EXPECT_TRUE(sheet.Share({"text", "", "/nonexistent/image.png"}).has_value());
    EXPECT_TRUE(copied.empty());
    // An empty function means there is no clipboard. Even a share of text alone is then an error,
    // since nothing could be delivered.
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
    const std::string savedHome = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
    // The pointer is kept only to tell an unset variable from an empty one. The value is copied
    // because getenv's result may no longer be valid once the environment is changed.
    const char* savedConfig = std::getenv("XDG_CONFIG_HOME");
    const std::string savedConfigValue = savedConfig != nullptr ? savedConfig : "";
    setenv("HOME", home.c_str(), 1);
    // With this variable unset, the configuration is looked up in .config under the new home,
    // where the cases write their file.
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
        // Opening the stream truncates the file, so each case sees its own single line and nothing
        // of the one before.
        std::ofstream(home / ".config" / "user-dirs.dirs") << c.dirs;
        EXPECT_EQ(ClipboardShareSheet::XdgPicturesFolder(), c.pictures);
    }
    setenv("HOME", savedHome.c_str(), 1);
    // Restored only if it was set before; otherwise it stays unset, as the test found it.
    if (savedConfig != nullptr) setenv("XDG_CONFIG_HOME", savedConfigValue.c_str(), 1);
}

TEST(DesktopDisplayTest, AResolutionRequestTakesEffectAtTheEndOfTheFrameWithinTheScreen) {
    DesktopDisplay display(1080, 1920);
    display.SetResolution(648, 1152);
    // The request does not change the render size in the middle of a frame. Code that lays out the
    // current frame keeps one size until EndFrame, while the draw size changes at once.
    EXPECT_EQ(display.RenderWidth(), 1080);
    // The picture of that frame is drawn at the size asked for.
    EXPECT_EQ(display.DrawWidth(), 648);
    EXPECT_EQ(display.DrawHeight(), 1152);
    display.EndFrame();
    EXPECT_EQ(display.RenderWidth(), 648);
    EXPECT_EQ(display.RenderHeight(), 1152);
    // Each side is limited on its own: the width 0 is raised to 1 and the height 99999 is cut to
    // the screen's 1920.
    display.SetResolution(0, 99999);
    display.EndFrame();
    EXPECT_EQ(display.RenderWidth(), 1);
    EXPECT_EQ(display.RenderHeight(), 1920);
    // The safe area is measured on the screen and stays 1080 wide, although the render width is
    // now 1.
    EXPECT_FLOAT_EQ(display.SafeArea().width, 1080.0f);
}

struct FitCase {
    const char* name;
    int windowWidth;
    int windowHeight;
    Viewport expected;
};

class ViewportFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(ViewportFitTest, KeepsTheScreensShapeCentredInTheWindow) {
    const FitCase& c = GetParam();
    // The first four numbers are the picture and the screen. Both are 9:16, so the window is the
    // only thing that changes the result.
    const Viewport v = GlesRenderer::Fit({648, 1152, 1080, 1920, c.windowWidth, c.windowHeight});
    EXPECT_EQ(v.x, c.expected.x);
    EXPECT_EQ(v.y, c.expected.y);
    EXPECT_EQ(v.width, c.expected.width);
    EXPECT_EQ(v.height, c.expected.height);
}

// In the wide window the height limits: 960 * 9 / 16 = 540, and (1000 - 540) / 2 leaves 230 on the
// left. In the tall one the width limits: 540 * 16 / 9 = 960, and (1200 - 960) / 2 leaves 120. An
// empty window still gives a viewport of 1 by 1.
INSTANTIATE_TEST_SUITE_P(Windows, ViewportFitTest,
                         ::testing::Values(FitCase{"Exact", 540, 960, {0, 0, 540, 960}},
                                           FitCase{"Wide", 1000, 960, {230, 0, 540, 960}},
                                           FitCase{"Tall", 540, 1200, {0, 120, 540, 960}},
                                           FitCase{"Empty", 0, 0, {0, 0, 1, 1}}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace voxtrench
