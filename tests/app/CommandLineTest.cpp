#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "backends/TempFolder.hpp"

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

}  // namespace
}  // namespace voxtrench
