/*
 * Checks how the online ranking's settings are read from file text and environment variables:
 * which addresses are accepted and in what form, what is refused, and what the log may say about
 * it. Each test fills a Settings object, passes it to RestObjectStoreSettings::Read and takes an
 * empty optional as a refusal. Where log lines matter, a LogCapture has to exist before Read runs.
 */
#include <gtest/gtest.h>

#include "backends/rest/RestObjectStoreSettings.hpp"
#include "engine/Log.hpp"

namespace voxtrench {
namespace {

constexpr const char* kKey = "k3y-that-stays-secret";

bool AnyLineHas(const engine::LogCapture& log, const std::string& text) {
    for (const auto& line : log.Lines()) {
        if (line.text.find(text) != std::string::npos) return true;
    }
    return false;
}

// Passes no environment lookup; the tests about environment variables give the Settings
// constructor a function of their own.
Settings FromFile(const std::string& text) {
    Settings settings;
    settings.ReadText(text, "settings.ini");
    return settings;
}

TEST(RestObjectStoreSettingsTest, AnAddressSwitchesTheOnlineRankingOn) {
    struct Case {
        std::string file;
        std::optional<std::string> address;
    };
    const Case cases[] = {
        {"", std::nullopt},
        {"ObjectStoreAddress =\nObjectStoreApplicationId = app\n", std::nullopt},
        {"ObjectStoreAddress = https://ranking.example/parse/\nObjectStoreApplicationId = app\n",
         "https://ranking.example/parse"},
        {"ObjectStoreAddress = http://127.0.0.1:1337/parse\nObjectStoreApplicationId = app\n",
         "http://127.0.0.1:1337/parse"},
        {"ObjectStoreAddress = HTTP://127.0.0.1:1337/parse\nObjectStoreApplicationId = app\n",
         "http://127.0.0.1:1337/parse"},
        {"ObjectStoreAddress = HTTPS://Ranking.example/parse\nObjectStoreApplicationId = app\n",
         "https://Ranking.example/parse"},
        {"ObjectStoreAddress = http://127.8.9.10/parse\nObjectStoreApplicationId = app\n", "http://127.8.9.10/parse"},
        {"ObjectStoreAddress = http://LocalHost:1337/parse\nObjectStoreApplicationId = app\n",
         "http://LocalHost:1337/parse"},
        {"ObjectStoreAddress = http://[::1]:1337/parse\nObjectStoreApplicationId = app\n", "http://[::1]:1337/parse"},
        {"ObjectStoreAddress = http://ranking.example/parse\nObjectStoreApplicationId = app\n", std::nullopt},
        {"ObjectStoreAddress = http://127.0.0.1.ranking.example/parse\nObjectStoreApplicationId = app\n", std::nullopt},
        {"ObjectStoreAddress = http://127.0.0.1@ranking.example/parse\nObjectStoreApplicationId = app\n", std::nullopt},
        {"ObjectStoreAddress = http://128.0.0.1/parse\nObjectStoreApplicationId = app\n", std::nullopt},
        {"ObjectStoreAddress = http://127.0.0.256/parse\nObjectStoreApplicationId = app\n", std::nullopt},
        {"ObjectStoreAddress = http://[::2]/parse\nObjectStoreApplicationId = app\n", std::nullopt},
        {"ObjectStoreAddress = ftp://files.example/parse\nObjectStoreApplicationId = app\n", std::nullopt},
        {"ObjectStoreAddress = https://\nObjectStoreApplicationId = app\n", std::nullopt},
        {"ObjectStoreAddress = https://a.example/p?x=1\nObjectStoreApplicationId = app\n", std::nullopt},
        {"ObjectStoreAddress = https://a.example/parse\n", std::nullopt},
    };
    engine::LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const auto read = RestObjectStoreSettings::Read(FromFile(c.file));
        // Comparing optionals lets accepted and refused rows share one check, and tells a refusal
        // from a wrong address.
        EXPECT_EQ(read ? std::optional(read->address) : std::nullopt, c.address);
    }
}

TEST(RestObjectStoreSettingsTest, PlainHttpToAnotherMachineIsRefusedWithOneLine) {
    engine::LogCapture log;
    EXPECT_FALSE(RestObjectStoreSettings::Read(
        FromFile("ObjectStoreAddress = http://ranking.example/parse\nObjectStoreApplicationId = app\n")));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
    EXPECT_TRUE(AnyLineHas(log, "ObjectStoreAddress is a plain http:// address of another machine"));
}

TEST(RestObjectStoreSettingsTest, TheEnvironmentOverridesTheFileAndTheKeyIsNeverQuoted) {
    Settings settings([](const std::string& name) -> std::optional<std::string> {
        // Puts the key inside the bad address, so a log line that quoted the refused value would
        // fail the last check.
        if (name == "VOXTRENCH_OBJECTSTOREADDRESS") return "bad address " + std::string(kKey);
        if (name == "VOXTRENCH_OBJECTSTORERESTKEY") return kKey;
        return std::nullopt;
    });
    // The file alone holds a valid address and id, so a refusal shows that the environment's value
    // was the one used.
    settings.ReadText("ObjectStoreAddress = https://a.example/parse\nObjectStoreApplicationId = app\n", "s.ini");
    engine::LogCapture log;
    EXPECT_FALSE(RestObjectStoreSettings::Read(settings));
    EXPECT_TRUE(AnyLineHas(log, "environment variable VOXTRENCH_OBJECTSTOREADDRESS"));
    EXPECT_FALSE(AnyLineHas(log, kKey));
}

TEST(RestObjectStoreSettingsTest, ALineBreakCannotSmuggleAHeaderIn) {
    Settings settings([](const std::string& name) -> std::optional<std::string> {
        if (name == "VOXTRENCH_OBJECTSTOREADDRESS") return "https://a.example/parse";
        if (name == "VOXTRENCH_OBJECTSTOREAPPLICATIONID") return "app";
        // Written into a request header as it stands, CR LF would end that header and start
        // another, so Read must refuse the settings as a whole. The word after the break must not
        // reach the log either.
        if (name == "VOXTRENCH_OBJECTSTORERESTKEY") return "key\r\nX-Parse-Master-Key: guess";
        return std::nullopt;
    });
    engine::LogCapture log;
    EXPECT_FALSE(RestObjectStoreSettings::Read(settings));
    EXPECT_TRUE(AnyLineHas(log, "ObjectStoreRestKey holds a line break"));
    EXPECT_FALSE(AnyLineHas(log, "guess"));
}

}  // namespace
}  // namespace voxtrench
