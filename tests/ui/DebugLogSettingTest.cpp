/*
 * Reads short settings texts and checks both what DebugLogWanted answers and whether a line was
 * logged on the way.
 */
#include <gtest/gtest.h>

#include "engine/Log.hpp"
#include "ui/DebugLogSetting.hpp"

namespace voxtrench {
namespace {

TEST(DebugLogSettingTest, OnlyAnAskedForLogIsWrittenAndAnUnclearValueIsWarnedAbout) {
    struct Case {
        const char* lines;
        bool wanted;
        bool warned;
    };
    // An empty text means off without a warning, but "Log =" names the key without a value and is
    // warned about.
    const Case cases[] = {
        {"", false, false},         {"Log = on", true, false}, {"log = TRUE", true, false},
        {"Log = yes", true, false}, {"Log = 1", true, false},  {"Log = off", false, false},
        {"Log = No", false, false}, {"Log = 0", false, false}, {"Log = loud", false, true},
        {"Log =", false, true},
    };
    for (const Case& c : cases) {
        // Made anew for each row and before the settings, so it holds no earlier row's warning.
        engine::LogCapture log;
        Settings settings;
        settings.ReadText(c.lines, "settings.ini");
        EXPECT_EQ(DebugLogWanted(settings), c.wanted) << c.lines;
        EXPECT_EQ(!log.Lines().empty(), c.warned) << c.lines;
    }
}

}  // namespace
}  // namespace voxtrench
