#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/TempFolder.hpp"

namespace voxtrench {
namespace {

// The game itself, as a player starts it: a data folder it cannot use is refused before a window
// opens or a file is written, by the desktop game as by the headless runner.
TEST(CommandLineTest, ADataFolderThatIsAFileIsRefusedByBothBuildsOfTheGame) {
    const char* executable = std::getenv("VOXTRENCH_EXECUTABLE");
    if (executable == nullptr) GTEST_SKIP() << "VOXTRENCH_EXECUTABLE names no game to start";
    testing::TempFolder folder;
    const auto file = folder.Path() / "file";
    std::ofstream(file) << "kept";
    const auto errors = folder.Path() / "errors";
    for (const std::string mode : {"", "--headless --script - </dev/null "}) {
        SCOPED_TRACE(mode);
        const std::string command =
            std::string(executable) + " " + mode + "--data-dir " + file.string() + " 2>" + errors.string();
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 2);
        std::ostringstream said;
        said << std::ifstream(errors).rdbuf();
        EXPECT_EQ(said.str(), "--data-dir " + file.string() + " is not a folder\n");
        std::ostringstream kept;
        kept << std::ifstream(file).rdbuf();
        EXPECT_EQ(kept.str(), "kept");
    }
}

// The command line's own reading of numbers lets a NaN through any range; the game refuses it.
TEST(CommandLineTest, AFrameStepThatIsNoNumberOfSecondsEndsTheRunWithStatusTwo) {
    const char* executable = std::getenv("VOXTRENCH_EXECUTABLE");
    if (executable == nullptr) GTEST_SKIP() << "VOXTRENCH_EXECUTABLE names no game to start";
    testing::TempFolder folder;
    const auto errors = folder.Path() / "errors";
    for (const std::string dt : {"nan", "inf", "0", "-1", "2"}) {
        SCOPED_TRACE(dt);
        const std::string command = std::string(executable) + " --headless --script - --dt " + dt +
                                    " </dev/null >/dev/null 2>" + errors.string();
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 2);
        std::ostringstream said;
        said << std::ifstream(errors).rdbuf();
        EXPECT_EQ(said.str(), "--dt needs the seconds of one frame, from 0.0001 to 1\n");
    }
}

// Settings are read before anything else: a pipe in the settings file's place is
// refused in one line instead of holding the start until something writes into it.
TEST(CommandLineTest, ASettingsFileThatIsAPipeIsRefusedAndTheGameStarts) {
    const char* executable = std::getenv("VOXTRENCH_EXECUTABLE");
    if (executable == nullptr) GTEST_SKIP() << "VOXTRENCH_EXECUTABLE names no game to start";
    testing::TempFolder folder;
    std::filesystem::create_directory(folder.Path() / "voxtrench");
    const auto pipe = folder.Path() / "voxtrench" / "settings.ini";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const auto errors = folder.Path() / "errors";
    const auto dumps = folder.Path() / "dumps";
    // Cut off, should the game still open the pipe, so that the fault fails the test and no more.
    const std::string command = "env -u VOXTRENCH_LOG XDG_CONFIG_HOME=" + folder.Path().string() + " timeout 60 " +
                                executable + " --headless --script - >" + dumps.string() + " 2>" + errors.string() +
                                " <<'END'\nwait 1\ndump\nEND";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::ostringstream said;
    said << std::ifstream(errors).rdbuf();
    EXPECT_EQ(said.str(), "");
    std::ifstream dumped(dumps);
    const auto dump = nlohmann::json::parse(dumped);
    EXPECT_EQ(dump["scene"], "TITLE");
    EXPECT_EQ(dump["log"], nlohmann::json::array(
                               {pipe.string() + ": settings file is a pipe, not a file; no settings taken from it"}))
        << "the headless runner writes what it tells the player into its dumps";
}

// A command line the game cannot take exits 2, as every usage fault of the game's own does, with
// a line that names the fault; asking for the help or the version is no fault.
TEST(CommandLineTest, UsageFaultsExitTwoAndHelpOrVersionExitZero) {
    const char* executable = std::getenv("VOXTRENCH_EXECUTABLE");
    if (executable == nullptr) GTEST_SKIP() << "VOXTRENCH_EXECUTABLE names no game to start";
    testing::TempFolder folder;
    const auto errors = folder.Path() / "errors";
    const struct {
        const char* arguments;
        int status;
        const char* said;
    } cases[] = {
        {"--no-such-option", 2, "--no-such-option"},
        {"--frames 0", 2, "--frames"},
        {"--frames", 2, "--frames"},
        {"--lang fr", 2, "--lang"},
        {"--headless --dt 5", 2, "--dt"},
        {"--window 0x0", 2, "--window needs WxH"},
        {"--help", 0, ""},
        {"--version", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const std::string command =
            std::string(executable) + " " + c.arguments + " </dev/null >/dev/null 2>" + errors.string();
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), c.status);
        std::ostringstream said;
        said << std::ifstream(errors).rdbuf();
        EXPECT_NE(said.str().find(c.said), std::string::npos) << said.str();
        if (c.status == 0) {
            EXPECT_EQ(said.str(), "");
        }
    }
}

// A run says nothing on stderr unless something is wrong; --log brings the debug log back, which
// the headless runner writes into its dumps.
TEST(CommandLineTest, TheGameIsQuietUnlessAskedForItsLog) {
    const char* executable = std::getenv("VOXTRENCH_EXECUTABLE");
    if (executable == nullptr) GTEST_SKIP() << "VOXTRENCH_EXECUTABLE names no game to start";
    testing::TempFolder folder;
    const auto script = folder.Path() / "play";
    std::ofstream(script) << "wait 2\npress BACKGROUND\nwait 2\npress DIG\ndump\n";
    const auto dumps = folder.Path() / "dumps";
    const auto errors = folder.Path() / "errors";
    for (const bool log : {false, true}) {
        SCOPED_TRACE(log ? "--log" : "quiet");
        const std::string command = "env -u VOXTRENCH_LOG XDG_CONFIG_HOME=" + folder.Path().string() + " " +
                                    executable + " --headless --seed 3 --script " + script.string() +
                                    (log ? " --log" : "") + " >" + dumps.string() + " 2>" + errors.string();
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        std::ostringstream said;
        said << std::ifstream(errors).rdbuf();
        EXPECT_EQ(said.str(), "");
        std::ifstream dumped(dumps);
        const auto lines = nlohmann::json::parse(dumped)["log"];
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "DIG"), log ? 1 : 0) << lines.dump();
    }
}

// A mode or a date the game does not know stops the run before it starts, saying what it wants.
TEST(CommandLineTest, AnUnknownModeOrDateIsRefused) {
    const char* executable = std::getenv("VOXTRENCH_EXECUTABLE");
    if (executable == nullptr) GTEST_SKIP() << "VOXTRENCH_EXECUTABLE names no game to start";
    testing::TempFolder folder;
    const auto errors = folder.Path() / "errors";
    for (const std::string bad : {"--date 2027-02-29", "--date 05/01/2027", "--mode easy"}) {
        SCOPED_TRACE(bad);
        const std::string command =
            std::string(executable) + " --headless --script - " + bad + " </dev/null 2>" + errors.string();
        const int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 2);
        std::ostringstream said;
        said << std::ifstream(errors).rdbuf();
        EXPECT_NE(said.str().find(bad.substr(0, 6)), std::string::npos) << said.str();
    }
}

}  // namespace
}  // namespace voxtrench
