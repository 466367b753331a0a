/*
 * Checks the parser of the headless game's scripts, which turns a text into a list of commands or
 * into one error with a line number. The first two tests read valid scripts and compare kinds,
 * arguments and line numbers. The last one goes through a table of faulty scripts and looks at the
 * line and the wording of the error.
 */
#include <gtest/gtest.h>

#include "app/headless/Script.hpp"

namespace voxtrench {
namespace {

// A script that does not parse is recorded as a failure and gives an empty list. Callers therefore
// assert the size before they index into it.
std::vector<ScriptCommand> Commands(std::string_view text) {
    auto parsed = ParseScript(text);
    if (auto* error = std::get_if<ScriptError>(&parsed)) {
        ADD_FAILURE() << "line " << error->line << ": " << error->message;
        return {};
    }
    return std::get<std::vector<ScriptCommand>>(parsed);
}

TEST(ScriptTest, ReadsEveryKindOfCommandWithItsLine) {
    const auto commands = Commands(
        "# a whole session\n"
        "press DIG\n"
        "\n"
        "panel GameRecord DELETE_OK   # erase\n"
        "ranking name  Ann # the second\n"
        "ranking send\n"
        "ranking close\n"
        "ad close\n"
        "wait 1.5\n"
        "frames 3\n"
        "dump\r\n");
    using Kind = ScriptCommand::Kind;
    ASSERT_EQ(commands.size(), 9u);
    EXPECT_EQ(commands[0].kind, Kind::Press);
    EXPECT_EQ(commands[0].target, "DIG");
    EXPECT_EQ(commands[0].line, 2);
    EXPECT_EQ(commands[1].kind, Kind::Panel);
    EXPECT_EQ(commands[1].target, "GameRecord");
    EXPECT_EQ(commands[1].argument, "DELETE_OK");
    EXPECT_EQ(commands[2].kind, Kind::RankingName);
    EXPECT_EQ(commands[2].target, "Ann # the second") << "a typed name keeps its '#'";
    EXPECT_EQ(commands[3].kind, Kind::RankingSend);
    EXPECT_EQ(commands[4].kind, Kind::RankingClose);
    EXPECT_EQ(commands[5].kind, Kind::AdClose);
    EXPECT_EQ(commands[6].kind, Kind::Wait);
    EXPECT_DOUBLE_EQ(commands[6].seconds, 1.5);
    EXPECT_EQ(commands[7].frames, 3);
    EXPECT_EQ(commands[8].kind, Kind::Dump);
    EXPECT_EQ(commands[8].line, 11);
}

TEST(ScriptTest, TouchesReadTheirPointsInScreenPixels) {
    const auto commands = Commands(
        "tap 540 960\n"
        "hold 10.5 0\n"
        "drag 100 900  800 920\n");
    using Kind = ScriptCommand::Kind;
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].kind, Kind::Tap);
    EXPECT_FLOAT_EQ(commands[0].pixels[0], 540.0f);
    EXPECT_FLOAT_EQ(commands[0].pixels[1], 960.0f);
    EXPECT_EQ(commands[1].kind, Kind::Hold);
    EXPECT_FLOAT_EQ(commands[1].pixels[0], 10.5f);
    EXPECT_EQ(commands[2].kind, Kind::Drag);
    // The four numbers keep the order of the text, and the double space between the two points
    // makes no difference.
    EXPECT_EQ(commands[2].pixels, (std::array<float, 4>{100.0f, 900.0f, 800.0f, 920.0f}));
}

TEST(ScriptTest, ABadLineIsNamedAndNothingRuns) {
    // Each script fails on the given line, and mentions is a piece of text the message must
    // contain, usually the offending word. In the first case a valid line comes before the bad
    // one, yet the result is the error and no commands.
    const struct {
        const char* text;
        int line;
        const char* mentions;
    } cases[] = {
        {"press DIG\npress JUMP\n", 2, "JUMP"},
        {"press dig", 1, "dig"},
        {"press DIG now", 1, "now"},
        {"panel Information DELETE_OK", 1, "Information DELETE_OK"},
        {"panel Settings BACKGROUND", 1, "Settings"},
        {"ranking sort", 1, "sort"},
        {"ad open", 1, "ad"},
        {"wait", 1, "wait"},
        {"wait -1", 1, "-1"},
        {"wait nan", 1, "nan"},
        {"wait 1e9", 1, "1e9"},
        {"frames 1.5", 1, "1.5"},
        {"frames 99999999999999999999", 1, "frames"},
        {"\n\ndump 2", 3, "2"},
        {"fly", 1, "fly"},
        {"tap 540", 1, "tap needs 2"},
        {"tap 540 -3", 1, "-3"},
        {"hold x 10", 1, "'x'"},
        {"drag 1 2 3", 1, "drag needs 4"},
        {"drag 1 2 3 4 5", 1, "5"},
        {"tap 1e9 1", 1, "1e9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = ParseScript(c.text);
        const auto* error = std::get_if<ScriptError>(&parsed);
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->line, c.line);
        EXPECT_NE(error->message.find(c.mentions), std::string::npos) << error->message;
    }
}

}  // namespace
}  // namespace voxtrench
