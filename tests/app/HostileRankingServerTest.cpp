#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "app/SessionDump.hpp"
#include "backends/TempFolder.hpp"
#include "support/HostileHttpServer.hpp"
#include "support/OnlineRankingSession.hpp"

namespace voxtrench {
namespace {

using Manner = testing::HostileHttpServer::Manner;
using testing::RankingRow;

constexpr const char* kKey = "the-rest-key-no-one-may-see";

HttpLimits ShortLimits() {
    return {.connectTimeout = std::chrono::milliseconds(500),
            .totalTimeout = std::chrono::milliseconds(1000),
            .maxResponseBytes = 256 * 1024};
}

bool FolderHolds(const std::filesystem::path& folder, const std::string& text) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string content(std::istreambuf_iterator<char>(file), {});
        if (content.find(text) != std::string::npos) return true;
    }
    return false;
}

const std::vector<RankingRow> kUnavailable{{"UnavailableNode", "", "", ""}};

class HostileRankingServerTest : public testing::OnlineRankingSession {
protected:
    ::voxtrench::testing::TempFolder folder;
};

TEST_F(HostileRankingServerTest, MalformedAnswersLeaveTheUnavailableRowAndTheKeptIdAlone) {
    testing::HostileHttpServer server(Manner::Answer, 200, R"({"results":[{"objectId":)");
    SessionDump dump;
    StartOnline(server.Address(), "voxtrench", kKey, folder.Path(), ShortLimits());
    ClearEasy();
    EXPECT_EQ(Rows(), kUnavailable);
    EXPECT_EQ(NameField(), "");

    Send();
    EXPECT_EQ(Rows(), kUnavailable);
    EXPECT_EQ(KeptId(), "") << "no id came back, so none is kept";
    int posts = 0;
    for (const auto& request : server.Requests())
        posts += request.method == "POST";
    EXPECT_EQ(posts, 2) << "a send tries twice";
    EXPECT_EQ(server.Requests().size(), 4u) << "the first list, two saves, the list again";

    session->Platform().Preferences().Save();
    EXPECT_EQ(dump.Take(*session).dump().find(kKey), std::string::npos) << "the dump and its log lines";
    EXPECT_FALSE(FolderHolds(folder.Path(), kKey));
}

struct Hold {
    const char* what;
    Manner manner;
    int status;
    const char* body;
    // Whether the server holds the list request until the client gives up.
    bool untilTimeout;
};

class HostileRankingHoldTest : public HostileRankingServerTest, public ::testing::WithParamInterface<Hold> {};

TEST_P(HostileRankingHoldTest, TheGameGoesOnAndTheListEndsUnavailable) {
    testing::HostileHttpServer server(GetParam().manner, GetParam().status, GetParam().body);
    StartOnline(server.Address(), "voxtrench", kKey, folder.Path(), ShortLimits());
    ClearEasy();
    EXPECT_EQ(Rows(), kUnavailable);
    EXPECT_EQ(Scene(), GameScene::CLEAR_SHOW_RANKING);
    if (GetParam().untilTimeout) {
        EXPECT_GT(framesPumped, 50) << "frames kept coming while the server held on";
    }
}

INSTANTIATE_TEST_SUITE_P(Servers, HostileRankingHoldTest,
                         ::testing::Values(Hold{"refusal", Manner::Answer, 403, R"({"error":"unauthorized"})", false},
                                           Hold{"server_error", Manner::Answer, 503, "busy", false},
                                           Hold{"flood", Manner::FloodWithoutLength, 200, "", false},
                                           Hold{"endless", Manner::Endless, 200, "", true},
                                           Hold{"silent", Manner::Silent, 200, "", true}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace voxtrench
