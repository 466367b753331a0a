/*
 * Plays a stage to its ranking screen against a test server that refuses, breaks off, stalls or
 * keeps sending, and checks the rows the player sees, the id kept and how many saves arrived. The
 * server is built before StartOnline, which needs its address, and it gives list reads and saves
 * the same answer. Most tests pass ShortLimits so that a request that never completes ends soon.
 * The parameterized suites vary the answer, and the frame-counting tests show that the game runs
 * on during a wait.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "app/headless/SessionDump.hpp"
#include "backends/rest/RestObjectStore.hpp"
#include "engine/Log.hpp"
#include "support/HostileHttpServer.hpp"
#include "support/OnlineRankingSession.hpp"
#include "support/TempFolder.hpp"

namespace voxtrench {
namespace {

using Manner = testing::HostileHttpServer::Manner;
using testing::RankingRow;

// Distinctive on purpose: the first test searches the dump and the saved files for this text, so a
// match means that the key was written there.
constexpr const char* kKey = "the-rest-key-no-one-may-see";

// Bounds what one request can cost a test: one second in total, half of it for connecting, and 256
// * 1024 = 262144 bytes of answer.
HttpLimits ShortLimits() {
    return {.connectTimeout = std::chrono::milliseconds(500),
            .totalTimeout = std::chrono::milliseconds(1000),
            .maxResponseBytes = 256 * 1024};
}

// Reads each regular file whole and searches its raw bytes, in subfolders too. A file that cannot
// be opened reads as empty and so counts as not holding the text, while a folder that does not
// exist throws instead of returning false.
bool FolderHolds(const std::filesystem::path& folder, const std::string& text) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string content(std::istreambuf_iterator<char>(file), {});
        if (content.find(text) != std::string::npos) return true;
    }
    return false;
}

// Compared as a whole vector, so a test also fails if another row stands beside this one or if one
// of its other cells is filled.
const std::vector<RankingRow> kUnavailable{{"UnavailableNode", "", "", ""}};

class HostileRankingServerTest : public testing::OnlineRankingSession {
protected:
    ::voxtrench::testing::TempFolder folder;
};

// Tells saves from list reads by the method: the save is a POST and the reads are not, so the
// three requests of the malformed-answer test count as one.
int Posts(const testing::HostileHttpServer& server) {
    int posts = 0;
    for (const auto& request : server.Requests())
        posts += request.method == "POST";
    return posts;
}

TEST_F(HostileRankingServerTest, MalformedAnswersLeaveTheUnavailableRowAndTheKeptIdAlone) {
    // The body stops inside its first object, so a status of success comes with JSON that cannot
    // be parsed.
    testing::HostileHttpServer server(Manner::Answer, 200, R"({"results":[{"objectId":)");
    // Exists before the session starts and is taken only at the end, after both list reads and the
    // save.
    SessionDump dump;
    StartOnline(server.Address(), "voxtrench", kKey, folder.Path(), ShortLimits());
    ClearEasy();
    EXPECT_EQ(Rows(), kUnavailable);
    EXPECT_EQ(NameField(), "");

    Send();
    EXPECT_EQ(Rows(), kUnavailable);
    EXPECT_EQ(KeptId(), "") << "no id came back, so none is kept";
    EXPECT_EQ(Posts(server), 1) << "a server that answers so would answer so again";
    EXPECT_EQ(server.Requests().size(), 3u) << "the first list, the save, the list again";

    // Writes the preferences out before the folder is searched; otherwise the key could be missing
    // only because nothing had been saved yet.
    session->Platform().Preferences().Save();
    EXPECT_EQ(dump.Take(*session).dump().find(kKey), std::string::npos) << "the dump and its log lines";
    EXPECT_FALSE(FolderHolds(folder.Path(), kKey));
}

// The unavailable row tells the player nothing of why; the player's log does, once, also where the
// debug log is off, as on a player's desktop.
TEST_F(HostileRankingServerTest, AnUnavailableListSaysWhyOnce) {
    testing::HostileHttpServer server(Manner::Answer, 500, R"({"code":1,"error":"internal"})");
    // Capturing has to begin before StartOnline, or a warning about the first list could be
    // missed.
    engine::LogCapture log;
    StartOnline(server.Address(), "voxtrench", kKey, folder.Path(), ShortLimits());
    ClearEasy();
    Send();
    EXPECT_EQ(Rows(), kUnavailable);
    std::vector<std::string> said;
    for (const auto& line : log.Lines()) {
        // Filters by level and opening words, so that unrelated warnings do not disturb the exact
        // comparison below.
        if (line.level == engine::LogLevel::Warning && line.text.starts_with("the ranking list"))
            said.push_back(line.text);
    }
    EXPECT_EQ(said,
              std::vector<std::string>{"the ranking list is unavailable: the store answered 500: code 1: internal"})
        << "the list failed twice, for one reason";
}

// One bad answer and the number of saves that a single send should then cause: 1 when the refusal
// is final, 2 when a second try is worth making. The headers are raw lines, each with its own line
// ending, and what becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
struct Refusal {
    const char* what;
    Manner manner;
    int status;
    const char* body;
    const char* headers;
    int posts;
};

class HostileRankingRetryTest : public HostileRankingServerTest, public ::testing::WithParamInterface<Refusal> {};

// A second save is made only where it can fare better than the first.
TEST_P(HostileRankingRetryTest, ASendIsMadeAgainOnlyWhenThatCanHelp) {
    const Refusal& c = GetParam();
    testing::HostileHttpServer server(c.manner, c.status, c.body, c.headers);
    StartOnline(server.Address(), "voxtrench", kKey, folder.Path(), ShortLimits());
    ClearEasy();
    Send();
    EXPECT_EQ(Posts(server), c.posts);
    EXPECT_EQ(KeptId(), "");
    EXPECT_EQ(Rows(), kUnavailable);
}

// The statuses 400, 403 and 404 would be the same on a second try, so one POST is expected; 500,
// 503, a plain 429 and silence may pass, so two are. A 429 that asks for 3600 seconds falls back
// to one, an hour being too long to hold a player's send.
INSTANTIATE_TEST_SUITE_P(
    Answers, HostileRankingRetryTest,
    ::testing::Values(
        Refusal{"schema_mismatch", Manner::Answer, 400, R"({"code":111,"error":"schema mismatch"})", "", 1},
        Refusal{"unauthorized", Manner::Answer, 403, R"({"error":"unauthorized"})", "", 1},
        Refusal{"not_found", Manner::Answer, 404, "", "", 1}, Refusal{"server_error", Manner::Answer, 500, "", "", 2},
        Refusal{"busy", Manner::Answer, 503, "busy", "", 2}, Refusal{"too_many", Manner::Answer, 429, "", "", 2},
        Refusal{"too_many_for_a_while", Manner::Answer, 429, "", "Retry-After: 3600\r\n", 1},
        Refusal{"silent", Manner::Silent, 200, "", "", 2}),
    [](const auto& info) { return std::string(info.param.what); });

// The wait a busy server asks for is game time: the frames go on, and it is counted in them.
TEST_F(HostileRankingServerTest, TooManyRequestsWaitsTheAskedSecondsOfGameTimeBeforeTheSecondSave) {
    testing::HostileHttpServer server(Manner::Answer, 429, R"({"error":"slow down"})", "Retry-After: 2\r\n");
    StartOnline(server.Address(), "voxtrench", kKey, folder.Path(), ShortLimits());
    ClearEasy();
    // Pressed directly instead of through Send(), so that the test itself runs the frames between
    // the two saves and can count them.
    ASSERT_TRUE(session->PressRankingSend());
    ASSERT_TRUE(PumpUntil([&] { return Posts(server) == 1; }));
    int framesBetween = 0;
    // The condition counts as it is polled: each call that finds the second save still missing
    // adds one. Counting starts when the server has received the first save, a little before the
    // game has its answer, so the check below is a lower bound. With a kFrame of 1/60, two seconds
    // would be 120 frames.
    ASSERT_TRUE(PumpUntil([&] {
        if (Posts(server) == 2) return true;
        ++framesBetween;
        return false;
    }));
    EXPECT_GE(framesBetween, static_cast<int>(2.0 / kFrame)) << "two seconds of frames before the second save";
    WaitForList();
    EXPECT_EQ(Rows(), kUnavailable);
}

// A refusal as one too many that asks for no wait is still waited on, for a pause of the game's
// own: asked again at once, the server refused again.
TEST_F(HostileRankingServerTest, TooManyRequestsThatAsksForNoWaitIsWaitedOnAllTheSame) {
    testing::HostileHttpServer server(Manner::Answer, 429, R"({"error":"slow down"})");
    StartOnline(server.Address(), "voxtrench", kKey, folder.Path(), ShortLimits());
    ClearEasy();
    ASSERT_TRUE(session->PressRankingSend());
    ASSERT_TRUE(PumpUntil([&] { return Posts(server) == 1; }));
    int framesBetween = 0;
    ASSERT_TRUE(PumpUntil([&] {
        if (Posts(server) == 2) return true;
        ++framesBetween;
        return false;
    }));
    // The bound is taken from the store's own constant, so the test follows if the pause is
    // changed.
    EXPECT_GE(framesBetween, static_cast<int>(RestObjectStore::kTooManyRequestsPause / kFrame));
    // The list is read again after the saving is over, so once it has ended a third save would
    // already be in the count.
    WaitForList();
    EXPECT_EQ(Posts(server), 2) << "still one second save at most";
}

struct Hold {
    const char* what;
    Manner manner;
    int status;
    const char* body;
};

class HostileRankingHoldTest : public HostileRankingServerTest, public ::testing::WithParamInterface<Hold> {};

// Nothing is sent here: the request that fails is the list read made when the ranking opens.
TEST_P(HostileRankingHoldTest, TheGameGoesOnAndTheListEndsUnavailable) {
    testing::HostileHttpServer server(GetParam().manner, GetParam().status, GetParam().body);
    StartOnline(server.Address(), "voxtrench", kKey, folder.Path(), ShortLimits());
    ClearEasy();
    EXPECT_EQ(Rows(), kUnavailable);
    EXPECT_EQ(Scene(), GameScene::CLEAR_SHOW_RANKING);
}

// The last three cases carry status 200, so their unavailable row has to come from the body or
// from the limits, not from a refusal.
INSTANTIATE_TEST_SUITE_P(Servers, HostileRankingHoldTest,
                         ::testing::Values(Hold{"refusal", Manner::Answer, 403, R"({"error":"unauthorized"})"},
                                           Hold{"server_error", Manner::Answer, 503, "busy"},
                                           Hold{"flood", Manner::FloodWithoutLength, 200, ""},
                                           Hold{"endless", Manner::Endless, 200, ""},
                                           Hold{"silent", Manner::Silent, 200, ""}),
                         [](const auto& info) { return std::string(info.param.what); });

class HostileRankingPendingTest : public HostileRankingServerTest, public ::testing::WithParamInterface<Manner> {};

// Counted in frames the test makes, not in time: while the server holds the list, every frame
// comes back with the list still reading, however slowly the machine runs them.
TEST_P(HostileRankingPendingTest, FramesKeepComingWhileTheServerHoldsTheList) {
    // Held by pointer so that the test can destroy the server while a request is still open. The
    // body is a valid empty list, so an answer that got through would replace the reading row.
    auto server = std::make_unique<testing::HostileHttpServer>(GetParam(), 200, R"({"results":[]})");
    // Leaves out ShortLimits: a limit of one second could end the list before the 60 frames have
    // been counted on a slow machine.
    StartOnline(server->Address(), "voxtrench", kKey, folder.Path());
    // Takes the steps one by one because ClearEasy returns only when the list has ended, and here
    // it must still be pending.
    EnterStage(GameLevel::EASY);
    ClearAndOpenRanking();
    ASSERT_TRUE(PumpUntil([&] { return !server->Requests().empty(); })) << "the list was asked for";
    const std::vector<RankingRow> reading{{"ReadingNode", "", "", ""}};
    constexpr int kFrames = 60;
    for (int frame = 0; frame < kFrames; ++frame) {
        Frames(1);
        ASSERT_EQ(Rows(), reading) << "frame " << frame;
    }
    // Sixty frames of waiting must not have asked for the list again.
    EXPECT_EQ(server->Requests().size(), 1u);
    // Destroying the server breaks off the held request, which lets the list end as unavailable.
    server.reset();
    WaitForList();
    EXPECT_EQ(Rows(), kUnavailable);
}

INSTANTIATE_TEST_SUITE_P(Servers, HostileRankingPendingTest,
                         ::testing::Values(Manner::Endless, Manner::Silent, Manner::Slow));

}  // namespace
}  // namespace voxtrench
