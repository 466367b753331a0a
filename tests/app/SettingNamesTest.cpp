#include <gtest/gtest.h>

#include <string>

#include "app/headless/HeadlessSession.hpp"
#include "app/session/SettingNames.hpp"
#include "engine/Log.hpp"

namespace voxtrench {
namespace {

// A whole session reads its settings, then points out the lines no part of the game knows: none
// of the game's own, whether this run asked for them or not.
TEST(SettingNamesTest, ASessionWarnsOnlyAboutNamesNoPartOfTheGameKnows) {
    std::string text;
    for (std::string_view name : SettingNames()) {
        // With no object-store address the ranking asks for neither of its other two settings.
        if (name != "ObjectStoreAddress") text += std::string(name) + " = \n";
    }
    text += "HouseAdLoadDelay = 0\nHouseAdBannerFailures = none\nHouseAdLoadDelai = 1\n";
    Settings settings;
    settings.ReadText(text, "settings.ini");
    engine::LogCapture log;
    SessionOptions options;
    options.seed = 1;
    HeadlessSession session(options, settings);

    std::vector<std::string> unknown;
    for (const auto& line : log.Lines()) {
        if (line.text.find("no setting has this name") != std::string::npos) unknown.push_back(line.text);
    }
    const std::string misspelt =
        "settings.ini:" + std::to_string(SettingNames().size() + 2) + ": no setting has this name; line ignored";
    EXPECT_EQ(unknown, std::vector<std::string>{misspelt});
}

}  // namespace
}  // namespace voxtrench
