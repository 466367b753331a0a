/*
 * Checks where the ranking is kept: online if the settings name a server and its HTTP client
 * starts, otherwise on the device. The client and the device store are passed in as factories, so
 * the tests can make one fail and see which of them is called.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/session/ObjectStoreChoice.hpp"
#include "backends/memory/MemoryObjectStore.hpp"
#include "backends/rest/RestObjectStore.hpp"
#include "engine/Log.hpp"

namespace voxtrench {
namespace {

Settings OnlineRanking() {
    Settings settings;
    settings.ReadText("ObjectStoreAddress = https://ranking.example\nObjectStoreApplicationId = voxtrench\n",
                      "settings.ini");
    return settings;
}

// The HTTP client of a build whose library is missing from this machine.
std::unique_ptr<HttpTransport> MissingClient() {
    // The text matters: the warning expected below must carry it to the player.
    throw std::runtime_error("cannot load libcurl.so.4: no such file");
}

TEST(ObjectStoreChoiceTest, AConfiguredRankingWhoseClientCannotStartFallsBackToTheDeviceWithOneWarning) {
    engine::LogCapture log;
    bool deviceAsked = false;
    const auto store = ChooseObjectStore(OnlineRanking(), MissingClient, [&] {
        deviceAsked = true;
        return std::make_unique<MemoryObjectStore>();
    });
    EXPECT_TRUE(deviceAsked);
    EXPECT_NE(dynamic_cast<MemoryObjectStore*>(store.get()), nullptr);
    // One line in all, so neither the failure nor the switch to the device is logged a second
    // time.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "online ranking off, the ranking stays on this device: cannot load libcurl.so.4: "
                             "no such file"));
}

TEST(ObjectStoreChoiceTest, TheHttpClientIsStartedOnlyForAConfiguredRanking) {
    int clientsStarted = 0;
    const auto client = [&]() -> std::unique_ptr<HttpTransport> {
        // Counted before the throw, so a start that fails is still seen as 1.
        ++clientsStarted;
        return MissingClient();
    };
    const auto device = [] { return std::make_unique<MemoryObjectStore>(); };
    // Default settings configure no ranking, so the client's factory must not be touched.
    ChooseObjectStore(Settings(), client, device);
    EXPECT_EQ(clientsStarted, 0);
    ChooseObjectStore(OnlineRanking(), client, device);
    EXPECT_EQ(clientsStarted, 1);
}

}  // namespace
}  // namespace voxtrench
