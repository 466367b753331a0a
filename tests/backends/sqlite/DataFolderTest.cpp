/*
 * Checks which folder DataFolder picks and creates for given values of XDG_DATA_HOME and HOME, and
 * what DataFolderProblem and MakePrivateFolder answer for usable and unusable paths. The
 * parameterized test points HOME into a temporary folder, sets or clears XDG_DATA_HOME, calls
 * DataFolder and then inspects the levels on disk. The other tests pass paths directly:
 * DataFolderProblem must answer without creating anything, while MakePrivateFolder must create
 * what is missing.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "backends/sqlite/DataFolder.hpp"
#include "support/TempFolder.hpp"

namespace voxtrench {
namespace {

// Sets or clears one environment variable and puts the old value back when it goes.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::optional<std::string>& value) : name_(name) {
        // The old text is copied before Apply runs, because setenv may invalidate the pointer
        // getenv returned. A variable that was not set leaves old_ empty, so the destructor unsets
        // it again.
        if (const char* old = std::getenv(name)) old_ = old;
        Apply(value);
    }
    ~ScopedEnvironment() { Apply(old_); }
    // A copy would restore the old value a second time, at a moment nobody chose.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    void Apply(const std::optional<std::string>& value) {
        if (value) {
            setenv(name_, value->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

struct DataFolderCase {
    const char* name;
    // nullopt unsets it.
    std::optional<std::string> dataHome;
    // Whether dataHome is placed inside the test's folder rather than used as written.
    bool dataHomeInTestFolder;
    // The folder expected, and every level of it DataFolder has to create, relative to the
    // test's folder.
    std::vector<std::string> createdLevels;
};

void PrintTo(const DataFolderCase& scenario, std::ostream* out) {
    *out << scenario.name;
}

class DataFolderTest : public ::testing::TestWithParam<DataFolderCase> {};

TEST_P(DataFolderTest, CreatesThePrivateFolderWhereTheEnvironmentSays) {
    const DataFolderCase& scenario = GetParam();
    testing::TempFolder root;
    std::optional<std::string> dataHome = scenario.dataHome;
    // With the case "xdg/data" the variable becomes <root>/xdg/data. The empty and relative cases
    // are passed on exactly as written.
    if (dataHome && scenario.dataHomeInTestFolder) dataHome = (root.Path() / *dataHome).string();
    ScopedEnvironment xdg("XDG_DATA_HOME", dataHome);
    ScopedEnvironment home("HOME", (root.Path() / "home").string());

    const std::filesystem::path folder = DataFolder();

    // createdLevels runs from the outermost folder inwards, so its last entry is the folder
    // DataFolder must return.
    EXPECT_EQ(folder, root.Path() / scenario.createdLevels.back());
    for (const std::string& level : scenario.createdLevels) {
        const auto status = std::filesystem::status(root.Path() / level);
        ASSERT_TRUE(std::filesystem::is_directory(status)) << level;
        // Compared for equality, so a single permission bit for group or others fails the test.
        EXPECT_EQ(status.permissions(), std::filesystem::perms::owner_all) << level;
    }
}

// The test never creates "home" itself, so DataFolder has to make that level as well.
const std::vector<std::string> kUnderHome = {"home", "home/.local", "home/.local/share", "home/.local/share/voxtrench"};

INSTANTIATE_TEST_SUITE_P(
    Environments, DataFolderTest,
    ::testing::Values(DataFolderCase{"DataHomeSet", "xdg/data", true, {"xdg", "xdg/data", "xdg/data/voxtrench"}},
                      DataFolderCase{"DataHomeUnset", std::nullopt, true, kUnderHome},
                      DataFolderCase{"DataHomeEmpty", "", false, kUnderHome},
                      DataFolderCase{"DataHomeRelative", "relative/data", false, kUnderHome}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DataFolderProblemTest, NamesWhatStandsInTheWayWithoutWritingAnything) {
    testing::TempFolder root;
    const auto file = root.Path() / "file";
    std::ofstream(file) << "x";
    std::filesystem::create_directory(root.Path() / "folder");
    const struct {
        std::filesystem::path folder;
        // How the problem starts; the system's own words for it may follow.
        std::optional<std::string> problem;
    } cases[] = {
        {root.Path() / "folder", std::nullopt},
        {root.Path() / "new" / "deeper", std::nullopt},
        {"relative/below/the/working/folder", std::nullopt},
        {"", "is empty; a data folder needs a name"},
        {file, "is not a folder"},
        {file / "inside", "cannot be made: " + file.string() + " is not a folder"},
        {"/proc/self", "cannot be written ("},
    };
    for (const auto& c : cases) {
        const std::optional<std::string> problem = DataFolderProblem(c.folder);
        ASSERT_EQ(problem.has_value(), c.problem.has_value()) << c.folder << ": " << problem.value_or("");
        if (problem) {
            EXPECT_TRUE(problem->starts_with(*c.problem)) << *problem;
        }
        // Checked after each case, so a folder made while merely asking about new/deeper shows up
        // at once.
        EXPECT_FALSE(std::filesystem::exists(root.Path() / "new"));
    }
    EXPECT_FALSE(std::filesystem::exists("relative"));
}

TEST(DataFolderProblemTest, MakesEveryMissingLevelPrivateAndNamesTheOneItCannotMake) {
    testing::TempFolder root;
    EXPECT_EQ(MakePrivateFolder(root.Path() / "a" / "b"), std::nullopt);
    for (const auto& level : {root.Path() / "a", root.Path() / "a" / "b"})
        EXPECT_EQ(std::filesystem::status(level).permissions(), std::filesystem::perms::owner_all) << level;
    // Repeating the call must succeed: a folder that already exists is no problem.
    EXPECT_EQ(MakePrivateFolder(root.Path() / "a" / "b"), std::nullopt) << "a folder that is there is fine";
    // The proc file system lets nobody create folders in it, not even root, so this fails for any
    // user running the tests.
    EXPECT_TRUE(MakePrivateFolder("/proc/self/voxtrench")
                    .value_or("")
                    .starts_with("cannot create folder /proc/self/voxtrench: "));
}

}  // namespace
}  // namespace voxtrench
