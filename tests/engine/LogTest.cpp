/*
 * Checks how the log treats text from outside and which lines reach a sink. Log::Escape turns
 * control characters, invalid bytes and direction overrides into visible escapes and cuts long
 * text, stating its full size. Player lines pass even with the debug log switched off, but a
 * repeated one reaches the same sink once; LogCapture is the sink the tests read.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Log.hpp"
#include "engine/Runtime.hpp"

namespace voxtrench::engine {
namespace {

TEST(LogEscapeTest, OutsideTextCannotBreakTheLineOrSteerTheTerminal) {
    // The texts are std::string because one holds a NUL: its explicit length of 3 keeps the byte
    // after the NUL, where a plain literal would end at "a".
    const struct {
        const char* name;
        std::string text;
        std::string logged;
    } cases[] = {
        {"plain text stays", "board_HiScore_objectId=Ab12", "board_HiScore_objectId=Ab12"},
        {"letters of every script stay", "\u00e9\u6F22\U0001F1EF\U0001F1F5", "\u00e9\u6F22\U0001F1EF\U0001F1F5"},
        {"a forged line", "id\nerror: forged", "id\\nerror: forged"},
        {"escape codes", "\x1b[2J\x1b]0;title\x07\r\t", "\\x1b[2J\\x1b]0;title\\x07\\r\\t"},
        {"a backslash cannot fake an escape", "a\\nb", "a\\\\nb"},
        {"bytes that are no UTF-8", "ok\xff\xc3", "ok\\xff\\xc3"},
        {"C1 controls and line separators", "\u009b31m\u0085\u2028", "\\u009b31m\\u0085\\u2028"},
        {"direction overrides", "abc\u202Edcb\u2066", "abc\\u202edcb\\u2066"},
        {"a NUL", std::string("a\0b", 3), "a\\x00b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Log::Escape(c.text), c.logged) << c.name;
}

TEST(LogEscapeTest, LongTextIsCutWithItsLengthSaid) {
    const std::string huge(200'000'000, 'x');
    EXPECT_EQ(Log::Escape(huge), std::string(Log::kEscapedLimit, 'x') + "... (200000000 bytes)");
    EXPECT_EQ(Log::Escape(std::string(Log::kEscapedLimit, 'y')), std::string(Log::kEscapedLimit, 'y'))
        << "text at the limit is whole";

    // A character that would cross the limit is left out whole, not split.
    const std::string accents = std::string(Log::kEscapedLimit - 1, 'a') + "\u00e9\u00e9";
    // Each accented letter takes two bytes, so the text is kEscapedLimit + 3 bytes long. The first
    // accent would end one byte past the limit, so the cut falls before it, while the stated size
    // still counts all bytes.
    EXPECT_EQ(Log::Escape(accents),
              std::string(Log::kEscapedLimit - 1, 'a') + "... (" + std::to_string(accents.size()) + " bytes)");
}

// The debug log is for developers and goes quiet for players; what a player needs is said
// whatever the switch, once.
TEST(LogPlayerLinesTest, ArePassedWithTheDebugLogOffAndSaidOnceEach) {
    LogCapture log;
    Runtime runtime;
    runtime.SetLogEnabled(false);
    Log::Info("OnClick");
    Log::Warning("a developer's warning");
    Log::PlayerWarning("no audio device");
    Log::PlayerError("store moved aside");
    Log::PlayerWarning("no audio device");
    runtime.SetLogEnabled(true);
    Log::PlayerWarning("no audio device");
    Log::Info("DIG");
    // The three are the first warning, the error and "DIG". The repeated warning is dropped both
    // while the switch is off and after it is on again.
    ASSERT_EQ(log.Lines().size(), 3u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no audio device"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "store moved aside"));
    EXPECT_EQ(log.Lines()[2].text, "DIG");
}

TEST(LogPlayerLinesTest, ANewSinkHearsThemAfresh) {
    {
        // The inner scope ends this capture before the next one is made, so the second really is a
        // new sink.
        LogCapture first;
        Log::PlayerWarning("no audio device");
        EXPECT_EQ(first.Lines().size(), 1u);
    }
    LogCapture second;
    Log::PlayerWarning("no audio device");
    EXPECT_EQ(second.Lines().size(), 1u);
}

}  // namespace
}  // namespace voxtrench::engine
