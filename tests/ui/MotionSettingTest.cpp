/*
 * Checks how the motion setting is decided from settings text and an environment value, by filling
 * a fresh Settings for each case and comparing both the answer and whether anything was logged.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/Log.hpp"
#include "ui/MotionSetting.hpp"

namespace voxtrench {
namespace {

TEST(MotionSettingTest, OnlyReducedStillsTheMotionAndAnUnclearValueIsWarnedAbout) {
    struct Case {
        const char* lines;
        const char* environment;
        bool reduced;
        bool warned;
    };
    // A missing line is silent, while an empty or unknown value warns and leaves motion on. In the
    // last row the environment overrides the file.
    const Case cases[] = {
        {"", nullptr, false, false},
        {"Motion = reduced", nullptr, true, false},
        {"motion = REDUCED", nullptr, true, false},
        {"Motion = full", nullptr, false, false},
        {"Motion = still", nullptr, false, true},
        {"Motion =", nullptr, false, true},
        {"", "reduced", true, false},
        {"Motion = reduced", "full", false, false},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        // This lookup stands in for the real environment; a null entry means the variable is
        // unset.
        Settings settings([&c](const std::string& name) -> std::optional<std::string> {
            if (name == "VOXTRENCH_MOTION" && c.environment) return c.environment;
            return std::nullopt;
        });
        settings.ReadText(c.lines, "settings.ini");
        EXPECT_EQ(ReducedMotionWanted(settings), c.reduced) << c.lines << " / " << (c.environment ? c.environment : "");
        EXPECT_EQ(!log.Lines().empty(), c.warned) << c.lines;
    }
}

}  // namespace
}  // namespace voxtrench
