/*
 * Plays cleared EASY games against a live Parse Server and checks what the store holds, what the
 * ranking list shows and which object id the device keeps. The fixture takes the server from the
 * environment and purges the board's class before each test; the tests share that class, so two of
 * them must not run at once against one server. A launch joins a server address to a data folder:
 * the same folder again stands for a restart, another folder for a second device. Checks look at
 * both ends, the screen through the session's helpers and the store through the server object.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "core/GameConverter.hpp"
#include "engine/Log.hpp"
#include "integration/LostAnswerProxy.hpp"
#include "integration/ParseTestServer.hpp"
#include "support/OnlineRankingSession.hpp"
#include "support/TempFolder.hpp"

namespace voxtrench {
namespace {

using testing::RankingRow;

constexpr const char* kEasyClass = "Ranking_Easy";
constexpr const char* kEasyKey = "board_Ranking_Easy_objectId";

// The boards show their times in the game's one time layout.
std::string Shown(std::int64_t ticks) {
    // Expected texts go through the game's own converter, so the tests check which time a row
    // shows, not how it is laid out. Ten million ticks make one second.
    return GameConverter::ConvertToString(TimeSpan{ticks});
}

// Binding to port 0 lets the kernel pick an unused port, getsockname reads the choice back, and
// closing the probe leaves the number for the server to bind. The address holds it in network byte
// order, hence ntohs.
int FreePort() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    return ntohs(address.sin_port);
}

// A server of the test's own, stopped when the test says so or at its end.
struct OwnServer {
    pid_t pid = -1;
    void Stop() {
        // Covers a second call and a pid that names no process: kill with 0 or -1 would signal the
        // whole process group or every process within reach.
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        // Waiting reaps the child, so once Stop returns the server is gone and the next request
        // meets a closed port.
        waitpid(pid, nullptr, 0);
        pid = -1;
    }
    // Also runs when a failed ASSERT leaves the test early; after an explicit Stop the pid is -1
    // and nothing happens.
    ~OwnServer() { Stop(); }
};

// Polls every 100 ms. The deadline is looked at after a failed probe, so the address is tried at
// least once.
bool BecomesHealthy(const std::string& address) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!testing::ParseTestServer::IsHealthy(address)) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

class OnlineRankingTest : public testing::OnlineRankingSession {
protected:
    void SetUp() override {
        server = testing::ParseTestServer::FromEnvironment();
        // A fatal failure here returns before the null server is used, and GoogleTest then skips
        // the test body.
        ASSERT_TRUE(server) << "no Parse Server: run these through scripts/with-parse-server.sh";
        server->Purge(kEasyClass);
    }

    // A device of its own: a data folder that keeps its preferences across launches.
    void Launch(const std::filesystem::path& device) {
        StartOnline(server->Address(), server->ApplicationId(), server->RestKey(), device);
    }

    std::unique_ptr<testing::ParseTestServer> server;
    ::voxtrench::testing::TempFolder device;
};

TEST_F(OnlineRankingTest, TheFirstClearSendsNoNameAndTheNextOpeningReadsItBack) {
    Launch(device.Path());
    ClearEasy();
    EXPECT_EQ(Rows(), (std::vector<RankingRow>{{"NotFoundNode", "", "", ""}})) << "an empty board";
    EXPECT_EQ(NameField(), "");
    const std::int64_t ticks = ClearTicks();
    Send();
    EXPECT_EQ(Rows(), (std::vector<RankingRow>{{"RankingNode", "1", "No Name", Shown(ticks)}}));
    const std::string kept = KeptId();
    ASSERT_EQ(kept.size(), 10u) << "the id the store gave";
    EXPECT_EQ(server->ReadBackWithSdk(kEasyClass, kept),
              nlohmann::json({{"name", "No Name"}, {"score", static_cast<double>(ticks)}}))
        << "the official SDK reads what the game wrote";

    // The same folder brings the kept id back, and the name field is filled from the object it
    // names.
    Launch(device.Path());
    ClearEasy();
    EXPECT_EQ(NameField(), "No Name");
    EXPECT_EQ(KeptId(), kept);
}

// Before, a send after the first re-saved the object found by the kept id, with the server's own
// timestamps as text, and the server refused it.
TEST_F(OnlineRankingTest, EverySendFromOneDeviceIsANewObjectAlsoAfterARestart) {
    struct Sent {
        std::string name;
        std::int64_t ticks;
    };
    std::vector<Sent> sent;
    Launch(device.Path());
    ClearEasy();
    sent.push_back({"Ann", ClearTicks()});
    Send("Ann");
    BackToTitle();
    EnterAgain();
    ClearAndOpenRanking(1.5);
    WaitForList();
    EXPECT_EQ(NameField(), "Ann");
    sent.push_back({"Bea", ClearTicks()});
    Send("Bea");

    Launch(device.Path());
    ClearEasy(3.0);
    EXPECT_EQ(NameField(), "Bea");
    sent.push_back({"Cy", ClearTicks()});
    Send("Cy");

    // Ids come in the order the objects were made, so the id at index i belongs to the send at
    // index i; the size check keeps that indexing in range.
    const auto ids = server->Ids(kEasyClass);
    ASSERT_EQ(ids.size(), sent.size());
    for (std::size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(server->ReadBackWithSdk(kEasyClass, ids[i]),
                  nlohmann::json({{"name", sent[i].name}, {"score", static_cast<double>(sent[i].ticks)}}))
            << "send " << i;
    }
    EXPECT_EQ(KeptId(), ids.back());
}

// The server stores the first save but its answer never arrives; the second save carries the
// same request id, and the server refuses to store it twice.
TEST_F(OnlineRankingTest, ASaveWhoseAnswerIsLostStoresOneObject) {
    testing::LostAnswerProxy proxy(server->Address());
    // The proxy holds the first answer until the client hangs up, so the short total timeout is
    // what ends the wait and lets the second save begin.
    StartOnline(proxy.Address(), server->ApplicationId(), server->RestKey(), device.Path(),
                {.connectTimeout = std::chrono::seconds(2),
                 .totalTimeout = std::chrono::seconds(3),
                 .maxResponseBytes = 1024 * 1024});
    ClearEasy();
    const std::int64_t ticks = ClearTicks();
    engine::LogCapture log;
    Send("Once");
    EXPECT_EQ(proxy.Saves(), 2) << "the client heard nothing of the first save and made it again";
    const auto ids = server->Ids(kEasyClass);
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(server->ReadBackWithSdk(kEasyClass, ids[0]),
              nlohmann::json({{"name", "Once"}, {"score", static_cast<double>(ticks)}}));
    // The second save is refused as a duplicate request; the object it names is the one stored.
    EXPECT_EQ(KeptId(), ids[0]) << "the kept id follows the stored object";
    // Both outcomes are collected, so one expected line proves that success was logged once and
    // failure not at all.
    std::vector<std::string> said;
    for (const auto& line : log.Lines()) {
        if (line.text.starts_with("Score saved") || line.text.starts_with("Score not saved:"))
            said.push_back(line.text);
    }
    EXPECT_EQ(said, std::vector<std::string>{"Score saved as " + ids[0]}) << "the send landed, and the game says so";
    EXPECT_EQ(Rows(), (std::vector<RankingRow>{{"RankingNode", "1", "Once", Shown(ticks)}}));

    // This launch goes straight to the server, past the proxy, with the same folder.
    Launch(device.Path());
    ClearEasy();
    EXPECT_EQ(NameField(), "Once") << "the next opening finds the object by the kept id";
}

TEST_F(OnlineRankingTest, SendsFromTwoGamesAreListedInScoreOrder) {
    ::voxtrench::testing::TempFolder other;
    Launch(device.Path());
    ClearEasy(2.5);
    const std::int64_t slow = ClearTicks();
    Send("Tortoise");
    // Taken now because the next launch uses the other folder, after which KeptId reads that
    // device's id.
    const std::string slowId = KeptId();

    Launch(other.Path());
    ClearEasy();
    const std::int64_t fast = ClearTicks();
    ASSERT_LT(fast, slow);
    EXPECT_EQ(Rows(), (std::vector<RankingRow>{{"RankingNode", "1", "Tortoise", Shown(slow)}}));
    Send("Hare");
    EXPECT_EQ(Rows(), (std::vector<RankingRow>{{"RankingNode", "1", "Hare", Shown(fast)},
                                               {"RankingNode", "2", "Tortoise", Shown(slow)}}));
    EXPECT_EQ(server->ReadBackWithSdk(kEasyClass, KeptId()),
              nlohmann::json({{"name", "Hare"}, {"score", static_cast<double>(fast)}}));
    EXPECT_EQ(server->ReadBackWithSdk(kEasyClass, slowId),
              nlohmann::json({{"name", "Tortoise"}, {"score", static_cast<double>(slow)}}));
}

TEST_F(OnlineRankingTest, MoreThanAHundredObjectsListTheFirstHundred) {
    std::vector<std::pair<std::string, double>> objects;
    // Sent out of order; the player in place p took p + 1 seconds.
    for (int i = 0; i < 120; ++i) {
        // 37 and 120 share no factor, so each place from 0 to 119 comes up once, in mixed order: i
        // = 1 gives 37, i = 4 gives 148 % 120 = 28.
        const int place = (i * 37) % 120;
        objects.emplace_back("player " + std::to_string(place), (place + 1) * 1e7);
    }
    server->Seed(kEasyClass, objects);
    Launch(device.Path());
    ClearEasy();
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 100u);
    // Rank r belongs to player r - 1 with r seconds: rank 1 is "player 0" at 10,000,000 ticks,
    // rank 100 is "player 99". The players with 101 to 120 seconds fall off the list.
    for (int rank = 1; rank <= 100; ++rank) {
        EXPECT_EQ(rows[rank - 1], (RankingRow{"RankingNode", std::to_string(rank), "player " + std::to_string(rank - 1),
                                              Shown(std::int64_t{rank} * 10'000'000)}));
    }
}

// The ids hold quotes, braces and query operators that would change a query if pasted into it as
// they are. An empty name field shows that they matched no object, while the list itself still
// loads.
TEST_F(OnlineRankingTest, AKeptIdWithJsonInItFindsNothing) {
    server->Seed(kEasyClass, {{"Victim", 5e7}});
    const std::string ids[] = {R"(x","$ne":")", R"({"$exists":true})", R"(" } , "objectId": {"$regex": ".*)"};
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        Launch(device.Path());
        // Planted after the launch, which sets up the session, and before the clear, whose ranking
        // opening looks the name up by this id.
        session->Platform().Preferences().SetString(kEasyKey, id);
        ClearEasy();
        EXPECT_EQ(NameField(), "") << "no object is this device's";
        EXPECT_EQ(Rows(), (std::vector<RankingRow>{{"RankingNode", "1", "Victim", Shown(50'000'000)}}));
    }
}

TEST_F(OnlineRankingTest, AServerStoppedMidGameGivesTheUnavailableRowAndKeepsTheId) {
    const int port = FreePort();
    const std::string address = "http://127.0.0.1:" + std::to_string(port) + "/parse";
    OwnServer own{server->StartAnother(port)};
    ASSERT_TRUE(BecomesHealthy(address));

    StartOnline(address, server->ApplicationId(), server->RestKey(), device.Path());
    ClearEasy();
    Send("Before");
    const std::string kept = KeptId();
    ASSERT_FALSE(kept.empty());

    StartOnline(address, server->ApplicationId(), server->RestKey(), device.Path());
    ClearEasy();
    ASSERT_EQ(NameField(), "Before");
    // Stopped between the opening, which still read the name, and the send, so the save is the
    // first thing to fail.
    own.Stop();
    Send("After");
    EXPECT_EQ(Rows(), (std::vector<RankingRow>{{"UnavailableNode", "", "", ""}}));
    EXPECT_EQ(KeptId(), kept) << "both saves failed, so the previous id stays";

    // Here the server is down from the start, so the name look-up and the list both fail, although
    // the folder still keeps the id.
    StartOnline(address, server->ApplicationId(), server->RestKey(), device.Path());
    ClearEasy();
    EXPECT_EQ(NameField(), "") << "the look-up of the name found nothing";
    EXPECT_EQ(Rows(), (std::vector<RankingRow>{{"UnavailableNode", "", "", ""}}));
}

}  // namespace
}  // namespace voxtrench
