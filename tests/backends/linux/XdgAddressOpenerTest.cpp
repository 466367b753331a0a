#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "backends/linux/XdgAddressOpener.hpp"
#include "support/TempFolder.hpp"

namespace voxtrench {
namespace {

// One address and whether it should reach the launcher.
struct AddressCase {
    const char* address;
    bool opened;
};

class XdgAddressOpenerTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(XdgAddressOpenerTest, HandsOnlyWebAndStoreAddressesToXdgOpenAsOneArgument) {
    std::vector<std::vector<std::string>> launched;
    XdgAddressOpener opener([&](const std::vector<std::string>& arguments) {
        launched.push_back(arguments);
        return true;
    });
    opener.Open(GetParam().address);
    if (GetParam().opened) {
        ASSERT_EQ(launched.size(), 1u);
        // The address must arrive unchanged as a single argument; the upper-case HTTPS case shows
        // that the scheme is matched without regard to case but not rewritten.
        EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", GetParam().address}));
    } else {
        EXPECT_TRUE(launched.empty());
    }
}

// Among the refused ones, "--help" would be read by xdg-open as an option, "https:" has nothing
// after the scheme, and two hold a space or a line break inside an otherwise acceptable address.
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
    // Returning false stands for a program that could not be started; Open must absorb that
    // without throwing.
    XdgAddressOpener opener([](const std::vector<std::string>&) { return false; });
    EXPECT_NO_THROW(opener.Open("https://example.org/"));
}

// The real launcher, with an xdg-open of the test's own first on the path that writes down the
// environment it was given.
TEST(XdgAddressOpenerEnvironmentTest, TheOpenerGetsNoneOfTheGamesSettings) {
    testing::TempFolder folder;
    const auto seen = folder.Path() / "environment.txt";
    const auto fake = folder.Path() / "xdg-open";
    // The script writes to a .part file and renames it when done. The redirection creates its file
    // before env has written anything, so waiting on that name directly could read an empty or
    // partial listing.
    std::ofstream(fake) << "#!/bin/sh\nenv > '" << seen.string() << ".part' && mv '" << seen.string() << ".part' '"
                        << seen.string() << "'\n";
    // Without the execute permission the lookup along PATH would pass over the script.
    std::filesystem::permissions(fake, std::filesystem::perms::owner_all);
    // The test's folder goes first so that its xdg-open is found before an installed one; the old
    // entries stay because the script needs env and mv.
    const std::string path = folder.Path().string() + ":" + std::getenv("PATH");
    setenv("PATH", path.c_str(), 1);
    setenv("VOXTRENCH_OBJECTSTORERESTKEY", "the-key-that-stays-home", 1);
    setenv("VOXTRENCH_OBJECTSTOREADDRESS", "https://ranking.example/parse", 1);

    XdgAddressOpener().Open("https://example.org/");
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The script runs in a process of its own, so the test polls for its result. After 30 s it
    // gives up, and the PATH check below then fails on an empty string.
    while (!std::filesystem::exists(seen) && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream file(seen);
    const std::string environment(std::istreambuf_iterator<char>(file), {});
    // This also guards the next check, which an empty listing would pass.
    EXPECT_NE(environment.find("PATH=" + path), std::string::npos) << "the rest of the environment is passed on";
    EXPECT_EQ(environment.find("VOXTRENCH_"), std::string::npos) << environment;
    unsetenv("VOXTRENCH_OBJECTSTORERESTKEY");
    unsetenv("VOXTRENCH_OBJECTSTOREADDRESS");
}

}  // namespace
}  // namespace voxtrench
