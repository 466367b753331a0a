#include <gtest/gtest.h>

#include "app/headless/HeadlessSession.hpp"
#include "engine/Log.hpp"

namespace voxtrench {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A few seconds of play: the title, the stage, a dig.
void Play(const Settings& settings) {
    SessionOptions options;
    options.seed = 11;
    HeadlessSession session(options, settings);
    for (int i = 0; i < 120; ++i)
        session.Frame(kFrame);
    session.Press(GameUIButton::BACKGROUND);
    for (int i = 0; i < 120; ++i)
        session.Frame(kFrame);
    session.Press(GameUIButton::DIG);
}

// The program players run writes no debug log unless asked, but still says what a player needs.
TEST(QuietLogTest, ADefaultRunWritesOnlyThePlayersWarnings) {
    struct Case {
        const char* name;
        const char* lines;
        bool debugLines;
    };
    for (const Case& c : {Case{"by default", "", false}, Case{"asked for", "Log = on", true},
                          Case{"with a value it cannot read", "Log = loud\nLogg = on", false}}) {
        engine::LogCapture log;
        Settings settings;
        settings.ReadText(c.lines, "settings.ini");
        Play(settings);
        EXPECT_EQ(log.Contains("DIG"), c.debugLines) << c.name;
        if (c.debugLines) continue;
        for (const auto& line : log.Lines())
            EXPECT_NE(line.level, engine::LogLevel::Info) << c.name << ": " << line.text;
        if (*c.lines) {
            EXPECT_EQ(log.Lines().size(), 2u) << c.name << ": the bad value and the unknown name, once each";
        }
    }
}

}  // namespace
}  // namespace voxtrench
