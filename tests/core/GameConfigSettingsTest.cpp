/*
 * Feeds settings text into a GameConfig and checks which fields it can change and which it can't.
 * Settings::ReadText takes lines of the form name = value, and ApplySettings then writes the
 * values it knows over the config's defaults. Two tests also call WarnUnknown and count the
 * captured log lines; their capture starts after the text is read, so it holds just what applying
 * and warning say.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "core/GameConfigSettings.hpp"
#include "engine/Log.hpp"

namespace voxtrench {
namespace {

using ::testing::IsEmpty;

TEST(GameConfigSettings, EveryAccountUnitIdAndAddressComesFromTheSettings) {
    struct Case {
        const char* name;
        // The member pointer ties each key to the field it must fill, so one loop can check them
        // all.
        std::string GameConfig::*field;
    };
    const Case cases[] = {
        {"AppID_Android", &GameConfig::AppID_Android},
        {"AppID_iOS", &GameConfig::AppID_iOS},
        {"BannerTestAdUnitID_Android", &GameConfig::BannerTestAdUnitID_Android},
        {"BannerTestAdUnitID_iOS", &GameConfig::BannerTestAdUnitID_iOS},
        {"BannerAdUnitID_Android", &GameConfig::BannerAdUnitID_Android},
        {"BannerAdUnitID_iOS", &GameConfig::BannerAdUnitID_iOS},
        {"ShareUrl_Android", &GameConfig::ShareUrl_Android},
        {"PrivacyPolicyUrl", &GameConfig::PrivacyPolicyUrl},
        {"InterstitialTestAdUnitID_Android", &GameConfig::InterstitialTestAdUnitID_Android},
        {"InterstitialAdUnitID_Android", &GameConfig::InterstitialAdUnitID_Android},
        {"InterstitialAdUnitID_iOS", &GameConfig::InterstitialAdUnitID_iOS},
        {"PackageName", &GameConfig::PackageName},
        {"AppStoreId", &GameConfig::AppStoreId},
        {"BugReportUrl", &GameConfig::BugReportUrl},
        {"ShareUrl_IOS", &GameConfig::ShareUrl_IOS},
        {"BannerAdUnitID_Android_Test", &GameConfig::BannerAdUnitID_Android_Test},
    };
    Settings settings;
    std::string text;
    // Each value holds its own key, so a value that lands in a neighbouring field fails: AppID_iOS
    // must end up as "value of AppID_iOS".
    for (const Case& c : cases)
        text += std::string(c.name) + " = value of " + c.name + "\n";
    settings.ReadText(text, "settings.ini");
    GameConfig config;

    engine::LogCapture log;
    ApplySettings(config, settings);
    settings.WarnUnknown(GameConfigSettingNames());

    for (const Case& c : cases)
        EXPECT_EQ(config.*c.field, std::string("value of ") + c.name);
    EXPECT_THAT(log.Lines(), IsEmpty()) << "a setting was not read, or a value was logged";
}

TEST(GameConfigSettings, AbsentSettingsKeepTheDefaultsAndEmptyOnesSwitchOff) {
    Settings settings;
    // The key is there with nothing after the equals sign. That is a value, the empty string, and
    // it replaces the default; a key that isn't in the text leaves its field alone.
    settings.ReadText("BannerTestAdUnitID_Android =\n", "settings.ini");
    GameConfig config;
    const GameConfig defaults;

    ApplySettings(config, settings);

    EXPECT_EQ(config.BannerTestAdUnitID_Android, "");
    EXPECT_EQ(config.InterstitialTestAdUnitID_Android, defaults.InterstitialTestAdUnitID_Android);
    EXPECT_EQ(config.BannerAdUnitID_Android_Test, defaults.BannerAdUnitID_Android_Test);
    EXPECT_EQ(config.PrivacyPolicyUrl, defaults.PrivacyPolicyUrl);
    EXPECT_THAT(config.TestDeviceIDs, IsEmpty());
}

TEST(GameConfigSettings, GameConstantsAreNotSettings) {
    Settings settings;
    settings.ReadText("MinesSum_Easy = 99\nAdIntervalMinutes = 0\nScreenShotFileName = ../x.png\n", "s.ini");
    GameConfig config;
    engine::LogCapture log;

    ApplySettings(config, settings);
    settings.WarnUnknown(GameConfigSettingNames());

    // These are the built-in values. The 99, the 0 and the path in the text must not reach them.
    EXPECT_EQ(config.MinesSum_Easy, 3);
    EXPECT_EQ(config.AdIntervalMinutes, 2);
    EXPECT_EQ(config.ScreenShotFileName, "image.png");
    EXPECT_EQ(log.Lines().size(), 3u) << "each ignored line is pointed out";
}

TEST(GameConfigSettings, TestDeviceIdsAreACommaSeparatedList) {
    struct Case {
        const char* value;
        std::vector<std::string> ids;
    };
    // Spaces and tabs around an id are trimmed and empty pieces dropped, so " ABC123 ,\tDEF456 , "
    // gives two ids, not three. The order is that of the text: "B, A" isn't sorted.
    const Case cases[] = {
        {"", {}},
        {"ABC123", {"ABC123"}},
        {"ABC123,DEF456", {"ABC123", "DEF456"}},
        {" ABC123 ,\tDEF456 , ", {"ABC123", "DEF456"}},
        {",,ABC123,,", {"ABC123"}},
        {"B, A", {"B", "A"}},
    };
    for (const Case& c : cases) {
        Settings settings;
        settings.ReadText(std::string("TestDeviceIDs = ") + c.value, "settings.ini");
        GameConfig config;
        // A list that is already filled shows that the setting replaces it instead of adding to
        // it, and that an empty setting clears it.
        config.TestDeviceIDs = {"from the scene"};
        ApplySettings(config, settings);
        EXPECT_EQ(config.TestDeviceIDs, c.ids) << '"' << c.value << '"';
    }
}

}  // namespace
}  // namespace voxtrench
