/*
 * Checks how settings are found, parsed, layered and warned about. Most tests build a Settings,
 * feed it text or a file, then query it by name, with a fake environment standing in for the
 * process's own and a log capture collecting the warnings. Three sources compete for a name: the
 * file is overridden by a prefixed environment variable, and both by a value given through Set.
 * Each found entry also carries its origin, which the tests compare word for word. A capture sees
 * only what is logged while it exists, so where it is declared decides which warnings a test
 * counts.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "engine/Log.hpp"
#include "platform/Settings.hpp"
#include "support/TempFolder.hpp"

namespace voxtrench {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

using Variables = std::map<std::string, std::string>;

// The map is moved into the returned function, which therefore owns its data and may outlive this
// call. A variable set to "" comes back as an empty string and an absent one as nullopt; the
// override tests depend on that difference. Names are matched exactly, case included.
Settings::Environment FakeEnvironment(Variables variables) {
    return [variables = std::move(variables)](const std::string& name) -> std::optional<std::string> {
        auto it = variables.find(name);
        if (it == variables.end()) return std::nullopt;
        return it->second;
    };
}

// Copies the texts out so that container matchers can compare whole lists of messages without
// regard to their levels.
std::vector<std::string> Texts(const engine::LogCapture& log) {
    std::vector<std::string> texts;
    for (const auto& line : log.Lines())
        texts.push_back(line.text);
    return texts;
}

TEST(Settings, FindsItsFileFromTheBaseDirectoryVariables) {
    struct Case {
        const char* name;
        Variables variables;
        std::optional<std::filesystem::path> path;
    };
    // An empty or relative XDG_CONFIG_HOME counts as unset and gives way to HOME. A relative HOME
    // has nothing behind it, so the result is no path at all rather than one that depends on the
    // working directory.
    const Case cases[] = {
        {"config home", {{"XDG_CONFIG_HOME", "/cfg"}, {"HOME", "/home/p"}}, "/cfg/voxtrench/settings.ini"},
        {"home only", {{"HOME", "/home/p"}}, "/home/p/.config/voxtrench/settings.ini"},
        {"empty config home", {{"XDG_CONFIG_HOME", ""}, {"HOME", "/home/p"}}, "/home/p/.config/voxtrench/settings.ini"},
        {"relative config home",
         {{"XDG_CONFIG_HOME", "cfg"}, {"HOME", "/home/p"}},
         "/home/p/.config/voxtrench/settings.ini"},
        {"relative home", {{"HOME", "home"}}, std::nullopt},
        {"neither", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Settings::DefaultPath(FakeEnvironment(c.variables)), c.path) << c.name;
    }
}

TEST(Settings, ReadsNameValueLinesAndSkipsCommentsAndBlanks) {
    Settings settings;
    engine::LogCapture log;
    // Both comment lines hold an equals sign, so looking for the sign before the comment mark
    // would turn them into assignments. The address has a second "=" and a "#" inside its value:
    // only the first "=" splits a line, and a "#" further on starts no comment. One line ends in
    // \r\n, and the last has no line end at all.
    settings.ReadText(
        "# a comment = not a setting\n"
        "; another = neither\n"
        "\n"
        "   \t\n"
        "Plain = value\n"
        "  Spaced\t=\t  padded value  \r\n"
        "Empty =\n"
        "Address = https://example.org/page?a=b#part\n"
        "mixedCase = found by any case\n"
        "Twice = first\n"
        "Twice = second",
        "settings.ini");

    struct Case {
        const char* name;
        std::optional<std::string> value;
    };
    // "Empty" must be found with an empty value while "Missing" is not found at all, so callers
    // can tell a cleared setting from an absent one. Of two lines with one name the later counts.
    const Case cases[] = {
        {"Plain", "value"},
        {"Spaced", "padded value"},
        {"Empty", ""},
        {"Address", "https://example.org/page?a=b#part"},
        {"MIXEDCASE", "found by any case"},
        {"Twice", "second"},
        {"a", std::nullopt},
        {"another", std::nullopt},
        {"Missing", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(settings.Get(c.name), c.value) << c.name;
    // A repeated name is accepted silently, just like comments and blank lines.
    EXPECT_TRUE(log.Lines().empty());
}

TEST(Settings, WarnsOnceForEachMalformedLineNamingFileAndLineAndReadsTheRest) {
    Settings settings;
    engine::LogCapture log;
    settings.ReadText(
        "Good = 1\n"
        "no equals sign here\n"
        "= value without a name\n"
        "[section]\n"
        "two words = value\n"
        "dash-name = value\n"
        "AlsoGood = 2\n",
        "/cfg/settings.ini");

    // Stops the test here on a wrong count, since the loop below indexes the lines.
    ASSERT_EQ(log.Lines().size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(log.Lines()[i].level, engine::LogLevel::Warning);
        EXPECT_THAT(log.Lines()[i].text, HasSubstr("/cfg/settings.ini:" + std::to_string(i + 2) + ":"));
    }
    EXPECT_EQ(settings.Get("Good"), "1");
    EXPECT_EQ(settings.Get("AlsoGood"), "2");
}

TEST(Settings, EnvironmentOverridesTheFileEvenWithAnEmptyValue) {
    // A setting's variable is the prefix followed by its name in capitals: FromBoth is looked up
    // as VOXTRENCH_FROMBOTH. FILEONLY lacks the prefix and so must leave the file's value
    // standing.
    Settings settings(FakeEnvironment({{"VOXTRENCH_FROMBOTH", "environment"},
                                       {"VOXTRENCH_EMPTIED", ""},
                                       {"VOXTRENCH_ENVONLY", "environment"},
                                       {"FILEONLY", "unprefixed is not ours"}}));
    settings.ReadText("FromBoth = file\nEmptied = file\nFileOnly = file\n", "settings.ini");

    struct Case {
        const char* name;
        std::optional<std::string> value;
        const char* origin;
    };
    // A variable that is set but empty still wins, so the environment can blank out a value from
    // the file. FileOnly stands on the third line, hence the origin "settings.ini:3".
    const Case cases[] = {
        {"FromBoth", "environment", "environment variable VOXTRENCH_FROMBOTH"},
        {"Emptied", "", "environment variable VOXTRENCH_EMPTIED"},
        {"EnvOnly", "environment", "environment variable VOXTRENCH_ENVONLY"},
        {"FileOnly", "file", "settings.ini:3"},
    };
    for (const Case& c : cases) {
        auto entry = settings.Find(c.name);
        ASSERT_TRUE(entry) << c.name;
        EXPECT_EQ(entry->value, c.value) << c.name;
        EXPECT_EQ(entry->origin, c.origin) << c.name;
    }
}

TEST(Settings, TheCommandLineWinsOverTheEnvironmentAndTheFile) {
    Settings settings(FakeEnvironment({{"VOXTRENCH_LOG", "off"}}));
    settings.ReadText("log = off\n", "settings.ini");
    // The name is spelt "log" in the file, "Log" here and "LOG" in the lookup, so the sources only
    // meet if case is ignored throughout. The last argument comes back unchanged as the origin.
    settings.Set("Log", "on", "--log");
    const auto entry = settings.Find("LOG");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->value, "on");
    EXPECT_EQ(entry->origin, "--log");
    EXPECT_FALSE(settings.Find("Other")) << "a given value names only itself";
}

TEST(Settings, LoadReadsTheFileUnderTheConfigHomeThenTheEnvironment) {
    testing::TempFolder folder;
    std::filesystem::create_directories(folder.Path() / "voxtrench");
    // The stream is a temporary, destroyed at the end of the statement, so the text is flushed and
    // the file closed before Load reads it. The folder has to exist already, because an ofstream
    // creates none.
    std::ofstream(folder.Path() / "voxtrench" / "settings.ini") << "PrivacyPolicyUrl = https://example.org/p\n"
                                                                   "BugReportUrl = https://example.org/b\n";

    const Settings settings = Settings::Load(FakeEnvironment(
        {{"XDG_CONFIG_HOME", folder.Path().string()}, {"VOXTRENCH_BUGREPORTURL", "https://example.org/env"}}));

    EXPECT_EQ(settings.Get("PrivacyPolicyUrl"), "https://example.org/p");
    EXPECT_EQ(settings.Get("BugReportUrl"), "https://example.org/env");
}

TEST(Settings, AMissingFileIsQuietAndAnUnreadableOneIsWarnedAbout) {
    testing::TempFolder folder;
    engine::LogCapture log;
    Settings settings;

    settings.ReadFile(folder.Path() / "absent.ini");
    EXPECT_TRUE(log.Lines().empty());

    // A folder at the path exists but can't be read as text, which separates this case from the
    // absent file above.
    std::filesystem::create_directories(folder.Path() / "folder.ini");
    settings.ReadFile(folder.Path() / "folder.ini");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_THAT(log.Lines()[0].text, HasSubstr((folder.Path() / "folder.ini").string()));
}

TEST(Settings, WarnsAboutUnknownNamesWhetherOrNotAnythingAskedForThem) {
    Settings settings;
    settings.ReadText("Known = 1\nMispelt = 2\nknown_too = 3\n", "settings.ini");
    // Asking for a name must not make it known; only the list passed to WarnUnknown does that.
    settings.Get("Mispelt");
    engine::LogCapture log;

    const std::string_view known[] = {"Known", "KNOWN_TOO"};
    settings.WarnUnknown(known);

    EXPECT_THAT(Texts(log), ElementsAre("settings.ini:2: no setting has this name; line ignored"));
}

TEST(Settings, TenUnknownLinesAreNamedAndTheRestCountedOnce) {
    struct Case {
        int unknown;
        std::size_t warnings;
    };
    // Ten unknown lines give ten warnings and no summary. Eleven give ten and a summary counting
    // 1, and 200,000 still give eleven, the last counting 199,990. That largest text is about 3.5
    // MB, well past the limit for files, so it goes in through ReadText.
    for (const Case c : {Case{10, 10}, Case{11, 11}, Case{200'000, 11}}) {
        std::string text = "Known = 1\n";
        for (int i = 0; i < c.unknown; ++i)
            text += "Unknown" + std::to_string(i) + " = x\n";
        Settings settings;
        settings.ReadText(text, "settings.ini");
        engine::LogCapture log;

        const std::string_view known[] = {"Known"};
        settings.WarnUnknown(known);

        ASSERT_EQ(log.Lines().size(), c.warnings) << c.unknown;
        EXPECT_EQ(log.Lines()[0].text, "settings.ini:2: no setting has this name; line ignored");
        EXPECT_EQ(log.Lines()[9].text, "settings.ini:11: no setting has this name; line ignored");
        if (c.unknown > 10) {
            EXPECT_EQ(log.Lines().back().text, "settings.ini: " + std::to_string(c.unknown - 10) +
                                                   " more lines whose names no setting has were ignored");
        }
    }
}

TEST(Settings, AByteOrderMarkIsNoPartOfTheFirstName) {
    Settings settings;
    engine::LogCapture log;
    // The mark is a literal of its own because the F of "First" is a hex digit and would otherwise
    // be read as part of the last \x escape.
    settings.ReadText(
        "\xEF\xBB\xBF"
        "First = 1\nSecond = 2\n",
        "settings.ini");
    EXPECT_EQ(settings.Get("First"), "1");
    EXPECT_EQ(settings.Get("Second"), "2");
    EXPECT_TRUE(log.Lines().empty());
}

TEST(Settings, AFileThatIsNoSettingsFileIsRefusedInOneLine) {
    testing::TempFolder folder;
    const auto large = folder.Path() / "large.ini";
    {
        std::ofstream file(large);
        file << "Name = value\n";
        // Each line is 12 bytes and the loop runs until more than kLongestFile have been written,
        // so the file passes the limit whatever its value. The valid first line lets the check at
        // the end show that not even the start of a refused file is used.
        for (std::size_t written = 0; written <= Settings::kLongestFile; written += 12)
            file << "Unknown = x\n";
    }
    // Read, a pipe nobody writes into would hold the start for ever.
    const auto pipe = folder.Path() / "pipe.ini";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    std::filesystem::create_directory(folder.Path() / "folder.ini");
    // /dev/zero never reaches an end, so reading it until the end of the file would not finish.
    const struct {
        std::filesystem::path path;
        const char* problem;
    } cases[] = {
        {large, "is larger than 1 MiB"},
        {"/dev/zero", "is a device, not a file"},
        {pipe, "is a pipe, not a file"},
        {folder.Path() / "folder.ini", "is a folder, not a file"},
    };
    for (const auto& c : cases) {
        Settings settings;
        engine::LogCapture log;
        settings.ReadFile(c.path);
        ASSERT_EQ(log.Lines().size(), 1u) << c.path;
        EXPECT_EQ(log.Lines()[0].text,
                  c.path.string() + ": settings file " + c.problem + "; no settings taken from it");
        EXPECT_FALSE(settings.Get("Name"));
    }
}

TEST(Settings, NoWarningEverContainsAValue) {
    const std::string secret = "s3cr3tT0ken";
    Settings settings(FakeEnvironment({{"VOXTRENCH_FROMENV", secret}}));
    engine::LogCapture log;
    // The third line puts the secret into the name itself, so a warning about an unknown name may
    // not quote that name either.
    settings.ReadText("RestKey: " + secret + "\n" +        // no equals sign
                          "rest key = " + secret + "\n" +  // a name with a space
                          secret + "Name = value\n" +      // a name nothing asks for
                          "Delay = " + secret + "\n",      // a value found unusable
                      "settings.ini");
    settings.Warn("Delay", "is not a number");
    settings.Warn("FromEnv", "is not a number");
    const std::string_view known[] = {"Delay", "FromEnv"};
    settings.WarnUnknown(known);

    // Two warnings come from ReadText, two from Warn and one from WarnUnknown. Without this count
    // the loop below would also pass on an empty log.
    EXPECT_EQ(log.Lines().size(), 5u);
    for (const std::string& text : Texts(log))
        EXPECT_THAT(text, Not(HasSubstr(secret)));
}

}  // namespace
}  // namespace voxtrench
