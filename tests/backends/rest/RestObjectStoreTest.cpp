/*
 * Checks the store that turns finds and saves into HTTP requests and reads the answers back into
 * objects. Most tests run a real CurlHttpClient against a local HostileHttpServer; where only the
 * order of answers matters, a ScriptedTransport stands in for the socket. Find and Save return a
 * pending request that completes only through Poll, so a test starts one, hands it to
 * PollUntilDone and then looks at the value, the error and the retry fields. The requests the
 * server recorded show what was really sent.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <regex>
#include <thread>

#include "backends/curl/CurlHttpClient.hpp"
#include "backends/rest/RestObjectStore.hpp"
#include "support/HostileHttpServer.hpp"

namespace voxtrench {
namespace {

using Manner = testing::HostileHttpServer::Manner;
using nlohmann::json;

// Expected in the request header, but not in an error text, as the refused connection at the end
// checks.
constexpr const char* kKey = "rest-key-that-must-stay-secret";

RestObjectStoreSettings SettingsFor(const testing::HostileHttpServer& server) {
    return {.address = server.Address(), .applicationId = "voxtrench-test", .restKey = kKey};
}

// Short limits, so that a server that holds on makes the test wait a second, not a minute.
HttpLimits ShortLimits() {
    // The size limit comes to 262144 bytes, the number the error texts below are searched for.
    return {.connectTimeout = std::chrono::milliseconds(500),
            .totalTimeout = std::chrono::milliseconds(1000),
            .maxResponseBytes = 256 * 1024};
}

// Polls as a frame loop would, until the request has completed or half a minute has passed.
template <class T>
void PollUntilDone(ObjectStore& store, const Pending<T>& request) {
    // The steady clock does not jump when the system time is set. Running out of time is not
    // reported here: the function just returns, so the caller has to check done or Failed()
    // itself.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!request.done && std::chrono::steady_clock::now() < giveUp) {
        store.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

CloudQuery Query(std::string className, std::optional<std::string> objectId, std::optional<std::string> orderBy = {},
                 bool descending = false, std::optional<int> limit = {}) {
    CloudQuery query;
    query.className = std::move(className);
    query.objectIdEquals = std::move(objectId);
    query.orderBy = std::move(orderBy);
    query.descending = descending;
    query.limit = limit;
    return query;
}

CloudQuery ListQuery() {
    return Query("Ranking_Easy", {}, "score", false, 100);
}

// Undoes percent encoding, so that a test can read back what was sent: "%22" becomes one quote.
// Each escape takes three letters, two skipped here and one by the loop. A % with fewer than two
// letters after it is copied as it is, and a plus sign is not turned into a blank.
std::string Decoded(const std::string& text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            decoded += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

TEST(RestObjectStoreTest, AnIdFullOfJsonStaysOneStringOfTheWhereClause) {
    // Pasted in unescaped, these would close the JSON string, add an operator, pass for a nested
    // condition or begin new URL parameters. The last one brings multi-byte and control
    // characters.
    const std::string ids[] = {"abc", R"(x","$ne":")", R"({"$exists":true})", "a&limit=1000&order=-score", "名前 \n\t"};
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        const std::string query = RestObjectStore::QueryString(Query("C", id));
        ASSERT_EQ(query.rfind("where=", 0), 0u);
        // Skips the six letters of "where=".
        const std::string value = query.substr(6);
        EXPECT_EQ(value.find_first_of("&=\"{} "), std::string::npos) << "every special letter is encoded";
        // Decoding and parsing has to give back an object with one field whose value is the whole
        // id, as a string and not as a structure.
        EXPECT_EQ(json::parse(Decoded(value)), json({{"objectId", id}}));
    }
}

TEST(RestObjectStoreTest, OrderAndLimitFollowTheQuery) {
    struct Case {
        CloudQuery query;
        std::string expected;
    };
    // An order gets createdAt as its second key, which settles equal scores, with %2C as the
    // encoded comma. Descending puts a minus before the first key only. A negative limit such as
    // -3 is sent as 0, and without an order no second key is added.
    const Case cases[] = {
        {ListQuery(), "order=score%2CcreatedAt&limit=100"},
        {Query("C", {}, "score", true, 5), "order=-score%2CcreatedAt&limit=5"},
        {Query("C", {}, {}, false, -3), "limit=0"},
        {Query("C", {}), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RestObjectStore::QueryString(c.query), c.expected);
}

TEST(RestObjectStoreTest, AFindSendsTheAccountHeadersAndReadsEveryFormOfNumber) {
    // Five rows go out and four are expected back, because the one without an objectId is dropped.
    // The numbers come as an integer, with a fraction and with an exponent, since JSON allows all
    // three for a score.
    testing::HostileHttpServer server(Manner::Answer, 200,
                                      R"({"results":[{"objectId":"a1","name":"Ann","score":30},)"
                                      R"({"objectId":"b2","name":"Bob","score":30.0},)"
                                      R"({"objectId":"c3","name":"Cy","score":1e+300},)"
                                      R"({"name":"no id, not an object of the store"},)"
                                      R"({"objectId":"d4","name":["not","text"],"score":"123"}]})");
    RestObjectStore store(SettingsFor(server), std::make_unique<CurlHttpClient>(ShortLimits()));
    const auto found = store.Find(ListQuery());
    PollUntilDone(store, *found);

    ASSERT_TRUE(found->done);
    ASSERT_FALSE(found->Failed()) << found->error;
    ASSERT_EQ(found->value.size(), 4u);
    EXPECT_EQ(found->value[0].ObjectId(), "a1");
    EXPECT_EQ(found->value[0].GetText("score"), "30");
    EXPECT_EQ(found->value[1].GetText("score"), "30");
    // Whole numbers read as plain digits, so 30 and 30.0 give the same text. This one is written
    // with 17 significant digits, enough to get the same double back.
    EXPECT_EQ(found->value[2].GetText("score"), "1.0000000000000001e+300");
    EXPECT_EQ(found->value[3].GetText("name"), "") << "a field of another kind is left out";
    EXPECT_EQ(found->value[3].GetText("score"), "123");

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/parse/classes/Ranking_Easy?order=score%2CcreatedAt&limit=100");
    EXPECT_NE(requests[0].headers.find("X-Parse-Application-Id: voxtrench-test"), std::string::npos);
    EXPECT_NE(requests[0].headers.find(std::string("X-Parse-REST-API-Key: ") + kKey), std::string::npos);
}

TEST(RestObjectStoreTest, ASaveSendsTheFieldsAsJsonAndTakesTheNewId) {
    testing::HostileHttpServer server(Manner::Answer, 201,
                                      R"({"objectId":"Xy12","createdAt":"2024-01-01T00:00:00.000Z"})");
    RestObjectStore store(SettingsFor(server), std::make_unique<CurlHttpClient>(ShortLimits()));
    auto object = std::make_shared<CloudObject>("Ranking_Hard");
    object->Set("name", "Zoë \"quoted\"");
    // The JSON library compares numbers by value, so the check of the body holds whether this is
    // sent as 623450000 or 623450000.0.
    object->Set("score", 623450000.0);
    const auto saved = store.Save(object);
    PollUntilDone(store, *saved);

    ASSERT_FALSE(saved->Failed()) << saved->error;
    EXPECT_EQ(saved->value, "Xy12");
    // The id from the answer goes to two places, the request's value and the saved object itself.
    EXPECT_EQ(object->ObjectId(), "Xy12");
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/parse/classes/Ranking_Hard");
    EXPECT_NE(requests[0].headers.find("Content-Type: application/json"), std::string::npos);
    const json body = json::parse(requests[0].body);
    // The body carries the object's save id as its objectId, so the client names the object before
    // the server has answered. The server's Xy12 plays no part in what was sent.
    EXPECT_EQ(body, json({{"name", "Zoë \"quoted\""}, {"score", 623450000}, {"objectId", object->SaveId()}}))
        << "the send names its object";
    EXPECT_TRUE(std::regex_match(object->SaveId(), std::regex("[A-Za-z0-9]{10}"))) << "as the store names its own";
}

// What a Parse Server answers for a find: its own keys beside the game's two fields.
TEST(RestObjectStoreTest, ReSavingAnObjectReadByAQuerySendsOnlyTheGamesFields) {
    testing::HostileHttpServer finder(
        Manner::Answer, 200,
        R"({"results":[{"objectId":"Ab12","name":"Ann","score":623450000,)"
        R"("createdAt":"2026-01-01T00:00:00.000Z","updatedAt":"2026-01-01T00:00:00.000Z",)"
        R"("ACL":{"*":{"read":true}}}]})");
    RestObjectStore reader(SettingsFor(finder), std::make_unique<CurlHttpClient>(ShortLimits()));
    const auto found = reader.Find(Query("Ranking_Easy", "Ab12"));
    PollUntilDone(reader, *found);
    ASSERT_EQ(found->value.size(), 1u);
    // Of the row's keys only name and score count as fields; objectId is reached through
    // ObjectId(), and the two dates and the ACL are left out.
    EXPECT_EQ(found->value[0].Fields().size(), 2u) << "the server's own keys are not the object's fields";

    testing::HostileHttpServer saver(Manner::Answer, 201, R"({"objectId":"Cd34"})");
    RestObjectStore writer(SettingsFor(saver), std::make_unique<CurlHttpClient>(ShortLimits()));
    auto again = std::make_shared<CloudObject>(found->value[0]);
    // Sets one of the server's keys by hand. The body below must still lack it, so such keys have
    // to be held back when sending and not only when reading.
    again->Set("updatedAt", "2026-01-02T00:00:00.000Z");
    // Without the old id the copy is saved as a new object, under its save id instead of Ab12.
    again->ClearObjectId();
    const auto saved = writer.Save(again);
    PollUntilDone(writer, *saved);
    ASSERT_FALSE(saved->Failed()) << saved->error;
    EXPECT_EQ(json::parse(saver.Requests().at(0).body),
              json({{"name", "Ann"}, {"score", 623450000}, {"objectId", again->SaveId()}}));
    EXPECT_NE(again->SaveId(), "Ab12") << "a new object, of a name of its own";
}

// Returns the text between "Name: " and the end of that line, or an empty string if the header is
// absent. The added 2 skips the colon and the blank. Upper and lower case must match exactly.
std::string HeaderValue(const std::string& headers, const std::string& name) {
    const auto at = headers.find(name + ": ");
    if (at == std::string::npos) return {};
    const auto start = at + name.size() + 2;
    return headers.substr(start, headers.find("\r\n", start) - start);
}

TEST(RestObjectStoreTest, BothSavesOfASendCarryItsOneRequestIdAndTheNextSendAnother) {
    testing::HostileHttpServer server(Manner::Answer, 201, R"({"objectId":"Xy12"})");
    RestObjectStore store(SettingsFor(server), std::make_unique<CurlHttpClient>(ShortLimits()));
    auto send = std::make_shared<CloudObject>("Ranking_Easy");
    auto next = std::make_shared<CloudObject>("Ranking_Easy");
    // The first two rounds share one object, the third has another. Each save fills in the object
    // id, so it is cleared before every round; the save id has to outlive that, because it is what
    // marks the second save as a repeat of the first. Waiting for each save keeps the recorded
    // requests in this order.
    for (const auto& object : {send, send, next}) {
        object->Set("score", 1.0);
        object->ClearObjectId();
        const auto saved = store.Save(object);
        PollUntilDone(store, *saved);
    }
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    std::vector<std::string> ids;
    for (const auto& request : requests)
        ids.push_back(HeaderValue(request.headers, "X-Parse-Request-Id"));
    EXPECT_TRUE(std::regex_match(ids[0], std::regex("[A-Za-z0-9]{10}"))) << ids[0];
    EXPECT_EQ(ids[1], ids[0]);
    EXPECT_NE(ids[2], ids[0]);
    // The request id in the header and the objectId in the body have to be the same name, in the
    // repeat as well as in the first save.
    for (std::size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ(json::parse(requests[i].body).value("objectId", ""), ids[i]) << "each save names the object alike";
}

// Answers given in turn, at once, as a server would give them: what the store makes of a sequence
// of exchanges, without a socket.
class ScriptedTransport final : public HttpTransport {
public:
    explicit ScriptedTransport(std::vector<HttpResponse> answers) : answers_(std::move(answers)) {}

    // Records the request and completes its exchange at once with the next answer. When the
    // answers run out the exchange stays open, so a request too many shows as one that never
    // finishes.
    std::shared_ptr<HttpExchange> Send(HttpRequest request) override {
        sent.push_back(std::move(request));
        auto exchange = std::make_shared<HttpExchange>();
        if (next_ < answers_.size()) exchange->Succeed(answers_[next_++]);
        return exchange;
    }
    // Has nothing to do, since Send has already filled in the answer; the store still takes it up
    // in its own poll.
    void Poll() override {}

    // Public, so that a test can look at the requests after the store has taken over the
    // transport.
    std::vector<HttpRequest> sent;

private:
    std::vector<HttpResponse> answers_;
    std::size_t next_ = 0;
};

// A save refused as a duplicate request repeats one whose answer went astray; the server may or may
// not have kept that one, and the object's own name, asked for, tells which.
TEST(RestObjectStoreTest, ASaveRefusedAsADuplicateRequestIsAsSavedAsTheObjectItNamedIsFound) {
    // Code 159 is the one that sets off the look-up. In each case it answers the save, and the
    // case's own answer goes to the find that follows.
    const HttpResponse duplicate{400, R"({"code":159,"error":"Duplicate request"})"};
    const struct {
        const char* what;
        HttpResponse lookUp;
        bool saved;
        bool retryable;
    } cases[] = {
        {"kept", {200, R"({"results":[{"objectId":"%ID%","name":"Ann","score":1}]})"}, true, false},
        {"not kept", {200, R"({"results":[]})"}, false, false},
        {"not known", {503, "busy"}, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto object = std::make_shared<CloudObject>("Ranking_Easy");
        object->Set("name", "Ann");
        // Fixes the save id, which otherwise differs from object to object, so that the look-up's
        // answer and the expected address can name it.
        object->SetSaveId("Named1Send");
        // Works on a copy, as the cases are constant. Only the "kept" answer contains the
        // four-letter mark that is replaced by the save id.
        HttpResponse lookUp = c.lookUp;
        if (const auto at = lookUp.body.find("%ID%"); at != std::string::npos) lookUp.body.replace(at, 4, "Named1Send");
        auto transport = std::make_unique<ScriptedTransport>(std::vector<HttpResponse>{duplicate, lookUp});
        // Taken before the move below empties the pointer. The transport itself stays where it is,
        // so the reference holds for as long as the store keeps it.
        ScriptedTransport& sent = *transport;
        RestObjectStore store({.address = "http://127.0.0.1:1/parse", .applicationId = "a", .restKey = ""},
                              std::move(transport));
        const auto saved = store.Save(object);
        PollUntilDone(store, *saved);
        ASSERT_TRUE(saved->done);
        EXPECT_EQ(!saved->Failed(), c.saved) << saved->error;
        // Exactly one save and one look-up: the save is not sent a second time, whatever the
        // look-up says.
        ASSERT_EQ(sent.sent.size(), 2u);
        EXPECT_EQ(sent.sent[1].method, "GET");
        EXPECT_EQ(sent.sent[1].url, "http://127.0.0.1:1/parse/classes/Ranking_Easy?" +
                                        RestObjectStore::QueryString(Query("Ranking_Easy", "Named1Send")))
            << "the look-up of a kept id, a read the game makes anyway";
        // Finding the object turns the refusal into a success with the save id as the new id. An
        // empty result is a final failure, while a look-up answered by 503 leaves the question
        // open, so that save may be tried again.
        if (c.saved) {
            EXPECT_EQ(saved->value, "Named1Send");
            EXPECT_EQ(object->ObjectId(), "Named1Send");
        } else {
            EXPECT_EQ(saved->retryable, c.retryable);
            EXPECT_EQ(object->ObjectId(), "");
        }
    }
}

TEST(RestObjectStoreTest, TooManyRequestsAsksForTheServersWaitOrAPauseOfItsOwn) {
    // For a 429 the pause is the least wait: 0.2 seconds is raised to it, while 3.0 stands. A 503
    // passes on what the server asked for, even zero. A 400 will not get better by waiting, so its
    // 2.0 is dropped.
    const struct {
        HttpResponse answer;
        double wait;
    } cases[] = {
        {{429, "", 0.0}, RestObjectStore::kTooManyRequestsPause},
        {{429, "", 3.0}, 3.0},
        {{429, "", 0.2}, RestObjectStore::kTooManyRequestsPause},
        {{503, "", 2.0}, 2.0},
        {{503, "", 0.0}, 0.0},
        {{400, "", 2.0}, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.answer.status) + " asking " + std::to_string(c.answer.retryAfterSeconds));
        RestObjectStore store({.address = "http://127.0.0.1:1/parse", .applicationId = "a", .restKey = ""},
                              std::make_unique<ScriptedTransport>(std::vector<HttpResponse>{c.answer}));
        auto object = std::make_shared<CloudObject>("Ranking_Easy");
        const auto saved = store.Save(object);
        PollUntilDone(store, *saved);
        ASSERT_TRUE(saved->Failed());
        EXPECT_EQ(saved->retryAfterSeconds, c.wait);
    }
}

// JavaScript keeps half a character as readily as a whole one, and a server may send bytes that are
// no UTF-8: such a name is one bad row, read with the replacement character, not a list lost.
TEST(RestObjectStoreTest, ANameThatIsNoTextMarksItsRowAndLeavesTheListWhole) {
    testing::HostileHttpServer server(Manner::Answer, 200,
                                      R"({"results":[{"objectId":"a1","name":"Ann","score":1},)"
                                      R"({"objectId":"b2","name":"\ud800x","score":2},)"
                                      R"({"objectId":"c3","name":"y\udc00\ud83d","score":3},)"
                                      "{\"objectId\":\"d4\",\"name\":\"\xff\xc3\",\"score\":4},"
                                      R"({"objectId":"e5","name":"\ud83d\ude00 \\ud800 \"q\"","score":5}]})");
    RestObjectStore store(SettingsFor(server), std::make_unique<CurlHttpClient>(ShortLimits()));
    const auto found = store.Find(ListQuery());
    PollUntilDone(store, *found);
    ASSERT_FALSE(found->Failed()) << found->error;
    std::vector<std::string> names;
    for (const CloudObject& object : found->value)
        names.push_back(object.GetText("name"));
    // Each half pair and each bad byte becomes one U+FFFD, so "y" with two halves after it reads
    // as y and two marks. The five rows keep their order, and a bad name costs neither its row nor
    // the others.
    EXPECT_EQ(names,
              (std::vector<std::string>{"Ann", "\uFFFDx", "y\uFFFD\uFFFD", "\uFFFD\uFFFD", "\U0001F600 \\ud800 \"q\""}))
        << "a whole pair, and an escaped backslash before a u, stay as they are";
}

TEST(RestObjectStoreTest, AnswersPackedByGzipAreReadAndCappedAtTheirUnpackedSize) {
    const std::string list = R"({"results":[{"objectId":"a1","name":"Ann","score":30}]})";
    testing::HostileHttpServer server(Manner::Gzipped, 200, list);
    RestObjectStore store(SettingsFor(server), std::make_unique<CurlHttpClient>(ShortLimits()));
    const auto found = store.Find(ListQuery());
    PollUntilDone(store, *found);
    ASSERT_FALSE(found->Failed()) << found->error;
    ASSERT_EQ(found->value.size(), 1u);
    EXPECT_EQ(found->value[0].GetText("name"), "Ann");
    // The request has to offer gzip, or a server would have no reason to pack its answer.
    const std::string headers = server.Requests().at(0).headers;
    EXPECT_EQ(HeaderValue(headers, "Accept-Encoding"), "gzip");
    EXPECT_EQ(HeaderValue(headers, "User-Agent"), std::string("Voxtrench/") + VOXTRENCH_VERSION);

    // A few kilobytes on the wire that would unpack to a megabyte.
    testing::HostileHttpServer bomb(Manner::Gzipped, 200, R"({"results":[)" + std::string(1024 * 1024, ' '));
    RestObjectStore bombed(SettingsFor(bomb), std::make_unique<CurlHttpClient>(ShortLimits()));
    const auto burst = bombed.Find(ListQuery());
    PollUntilDone(bombed, *burst);
    // The blanks alone unpack to 1048576 bytes, four times the limit. The packed size would pass
    // it easily, so this error shows that the limit counts unpacked bytes.
    EXPECT_NE(burst->error.find("larger than 262144 bytes"), std::string::npos) << burst->error;
}

std::vector<std::string> Ids(const QueryRequest& request) {
    std::vector<std::string> ids;
    for (const CloudObject& object : request.value)
        ids.push_back(object.ObjectId());
    return ids;
}

// An id is kept on the device and sent back in later addresses; a row is shown as an answer.
TEST(RestObjectStoreTest, RowsThatAreNoAnswerToTheQueryAreLeftOut) {
    const std::string tooLong(65, 'a');
    // Gives the same six rows whatever is asked, so the store has to sort out the rest. Three ids
    // are unfit: one holds a path, one a line break and one is 65 letters long.
    testing::HostileHttpServer server(Manner::Answer, 200,
                                      R"({"results":[{"objectId":"a1","score":1},{"objectId":"../x","score":2},)"
                                      R"({"objectId":"b\n2","score":3},{"objectId":")" +
                                          tooLong +
                                          R"(","score":4},{"objectId":"c3","score":5},)"
                                          R"({"objectId":"d4","score":6}]})");
    struct Case {
        CloudQuery query;
        std::vector<std::string> ids;
    };
    // The limit counts rows that are kept: with 2 the answer is a1 and c3, although unfit rows lie
    // between them. A query for one id keeps only the row with that id. Asking for "../x" gives
    // nothing even though a row carries exactly that text, and the find still does not fail.
    const Case cases[] = {
        {ListQuery(), {"a1", "c3", "d4"}},
        {Query("Ranking_Easy", {}, "score", false, 2), {"a1", "c3"}},
        {Query("Ranking_Easy", "c3"), {"c3"}},
        {Query("Ranking_Easy", "../x"), {}},
    };
    RestObjectStore store(SettingsFor(server), std::make_unique<CurlHttpClient>(ShortLimits()));
    for (const Case& c : cases) {
        const auto found = store.Find(c.query);
        PollUntilDone(store, *found);
        ASSERT_FALSE(found->Failed()) << found->error;
        EXPECT_EQ(Ids(*found), c.ids);
    }
}

TEST(RestObjectStoreTest, TheServersWordsAreQuotedOnOneLineOfWholeCharacters) {
    struct Case {
        std::string body;
        std::string error;
    };
    // The quote is cut at 200 bytes, which falls inside the first "é".
    const std::string longWords = std::string(189, 'x') + "éé";
    // Control characters turn into blanks, so the line break, the escape and the 7F byte cannot
    // start a new line or steer a terminal. In the second case "code 141: " takes 10 bytes and the
    // x's 189, which makes 199; the two bytes of é would reach 201, so the whole letter goes.
    const Case cases[] = {
        {R"({"code":141,"error":"line\nforged: \u001b[2J\u007f"})",
         "the store answered 400: code 141: line forged:  [2J "},
        {R"({"code":141,"error":")" + longWords + R"("})",
         "the store answered 400: code 141: " + std::string(189, 'x')},
    };
    for (const Case& c : cases) {
        testing::HostileHttpServer server(Manner::Answer, 400, c.body);
        RestObjectStore store(SettingsFor(server), std::make_unique<CurlHttpClient>(ShortLimits()));
        const auto found = store.Find(ListQuery());
        PollUntilDone(store, *found);
        EXPECT_EQ(found->error, c.error);
    }
}

TEST(RestObjectStoreTest, WhatIsNotSentReachesNoServer) {
    // Would accept any save and give it an id, so a request that slipped through would show both
    // here and in the object.
    testing::HostileHttpServer server(Manner::Answer, 201, R"({"objectId":"never"})");
    RestObjectStore store(SettingsFor(server), std::make_unique<CurlHttpClient>(ShortLimits()));
    struct Case {
        std::shared_ptr<CloudObject> object;
        double score;
    };
    // JSON has no form for NaN or infinity. The third object has a sendable score but a class name
    // that would lead the address out of the classes path.
    const Case cases[] = {{std::make_shared<CloudObject>("Ranking_Easy"), std::nan("")},
                          {std::make_shared<CloudObject>("Ranking_Easy"), HUGE_VAL},
                          {std::make_shared<CloudObject>("../schemas"), 1.0}};
    for (const Case& c : cases) {
        c.object->Set("score", c.score);
        const auto saved = store.Save(c.object);
        // A caller can therefore treat a refusal like any other result and need not look at done
        // straight after Save.
        EXPECT_FALSE(saved->done) << "even a refusal arrives in a poll";
        PollUntilDone(store, *saved);
        EXPECT_TRUE(saved->Failed());
        EXPECT_TRUE(c.object->ObjectId().empty());
    }
    // The order key is checked like the class name, so a find can be refused before sending too.
    const auto found = store.Find(Query("Ranking_Easy", {}, "score;drop"));
    PollUntilDone(store, *found);
    EXPECT_TRUE(found->Failed());
    EXPECT_TRUE(server.Requests().empty());
}

struct BadAnswer {
    const char* what;
    int status;
    const char* body;
    // A part of the expected error, not the whole text, searched for in the find's error only.
    const char* errorHas;
    // Whether asking again may help, and after how long the server asked to wait.
    bool retryable = false;
    double retryAfter = 0.0;
    const char* headers = "";
};

class RestObjectStoreBadAnswerTest : public ::testing::TestWithParam<BadAnswer> {};

TEST_P(RestObjectStoreBadAnswerTest, FailsTheFindAndTheSaveWithAClearError) {
    const BadAnswer& bad = GetParam();
    // Gives this one answer to every request. In the "duplicate request" case the look-up after
    // the save is thus refused as well, and the save fails without being retryable.
    testing::HostileHttpServer server(Manner::Answer, bad.status, bad.body, bad.headers);
    RestObjectStore store(SettingsFor(server), std::make_unique<CurlHttpClient>(ShortLimits()));
    const auto found = store.Find(ListQuery());
    auto object = std::make_shared<CloudObject>("Ranking_Easy");
    object->Set("score", 1.0);
    // Started before the find is polled, so both requests are under way in one store and must fail
    // independently of each other.
    const auto saved = store.Save(object);
    PollUntilDone(store, *found);
    PollUntilDone(store, *saved);

    EXPECT_TRUE(found->Failed());
    EXPECT_NE(found->error.find(bad.errorHas), std::string::npos) << found->error;
    EXPECT_TRUE(found->value.empty());
    EXPECT_TRUE(saved->Failed());
    EXPECT_TRUE(object->ObjectId().empty());
    EXPECT_EQ(found->retryable, bad.retryable);
    EXPECT_EQ(found->retryAfterSeconds, bad.retryAfter);
    EXPECT_EQ(saved->retryable, bad.retryable);
    EXPECT_EQ(saved->retryAfterSeconds, bad.retryAfter);
}

// In these rows 429 and the 5xx answers may be tried again; the other 4xx codes, a redirect and a
// successful status with an unusable body may not. An id that holds a path or a line break fails
// the save even with status 201, and the object stays without an id.
INSTANTIATE_TEST_SUITE_P(
    Answers, RestObjectStoreBadAnswerTest,
    ::testing::Values(
        BadAnswer{"unauthorized", 403, R"({"error":"unauthorized"})", "403: unauthorized"},
        BadAnswer{"parse error", 400, R"({"code":107,"error":"invalid JSON"})", "code 107: invalid JSON"},
        BadAnswer{"schema mismatch", 400, R"({"code":111,"error":"schema mismatch"})", "code 111"},
        BadAnswer{"duplicate request", 400, R"({"code":159,"error":"Duplicate request"})", "code 159"},
        BadAnswer{"moved", 302, "", "answered 302"},
        BadAnswer{"server error", 500, "<html>oops</html>", "answered 500", true},
        BadAnswer{"busy", 503, "busy", "answered 503", true, 120.0, "Retry-After: 120\r\n"},
        BadAnswer{"too many", 429, R"({"error":"slow down"})", "429: slow down", true, 2.0, "Retry-After: 2\r\n"},
        BadAnswer{"too many without a wait", 429, "", "answered 429", true, RestObjectStore::kTooManyRequestsPause},
        BadAnswer{"malformed JSON", 200, R"({"results":[{"objectId":)", "not a JSON object"},
        BadAnswer{"not an object", 200, R"([1,2,3])", "not a JSON object"},
        BadAnswer{"no results", 200, R"({"results":"many","objectId":7})", ""},
        BadAnswer{"an id that is a path", 201, R"({"objectId":"../../schemas"})", ""},
        BadAnswer{"an id with a line break", 201, R"({"objectId":"Xy12\nforged"})", ""}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores in such names, so "parse error"
        // becomes "parse_error".
        std::string name = info.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

struct Hold {
    const char* what;
    Manner manner;
    // Part of the error text; "imeout" lacks its first letter so that it matches with a capital or
    // a small t.
    const char* errorHas;
    // Whether the same request may fare better: a server may answer in time later, never less.
    bool retryable;
};

class RestObjectStoreLimitTest : public ::testing::TestWithParam<Hold> {};

// The limits end the request, and the client hangs up long before a flood is through.
TEST_P(RestObjectStoreLimitTest, EndsTheRequestWithinItsLimits) {
    const Hold& hold = GetParam();
    testing::HostileHttpServer server(hold.manner, 200, R"({"results":[]})");
    RestObjectStore store(SettingsFor(server), std::make_unique<CurlHttpClient>(ShortLimits()));
    const auto found = store.Find(ListQuery());
    PollUntilDone(store, *found);

    ASSERT_TRUE(found->done);
    EXPECT_TRUE(found->Failed());
    EXPECT_NE(found->error.find(hold.errorHas), std::string::npos) << found->error;
    EXPECT_EQ(found->retryable, hold.retryable);
    EXPECT_TRUE(found->value.empty());
    EXPECT_LT(server.MostBytesSent(), testing::HostileHttpServer::kFloodBytes / 4)
        << "the client hung up long before the flood was through";
}

// The two floods end by size, whether or not the length is announced, and the other three by the
// one-second total time. The names already use underscores and can go to GoogleTest unchanged.
INSTANTIATE_TEST_SUITE_P(
    Servers, RestObjectStoreLimitTest,
    ::testing::Values(Hold{"flood", Manner::Flood, "larger than 262144 bytes", false},
                      Hold{"flood_without_length", Manner::FloodWithoutLength, "larger than 262144 bytes", false},
                      Hold{"endless", Manner::Endless, "imeout", true}, Hold{"silent", Manner::Silent, "imeout", true},
                      Hold{"slow", Manner::Slow, "imeout", true}),
    [](const auto& info) { return std::string(info.param.what); });

class RestObjectStoreHoldTest : public ::testing::TestWithParam<Manner> {};

// Counted in polls, not in time: while the server holds on, each poll returns with the request
// still pending, however long the machine takes over them.
TEST_P(RestObjectStoreHoldTest, EveryPollReturnsWhileTheServerHoldsOn) {
    auto server = std::make_unique<testing::HostileHttpServer>(GetParam(), 200, R"({"results":[]})");
    // Uses the client's default limits, since the one-second limit of the other tests could end
    // the request while the polls are still being counted.
    RestObjectStore store(SettingsFor(*server), std::make_unique<CurlHttpClient>());
    const auto found = store.Find(ListQuery());
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Polls until the server has seen the request. Without this the counted polls could all fall
    // into the time of connecting and show nothing about a server that holds on.
    while (server->Requests().empty() && std::chrono::steady_clock::now() < giveUp)
        store.Poll();
    ASSERT_EQ(server->Requests().size(), 1u) << "the request reached the server";
    constexpr int kPolls = 30;
    for (int poll = 0; poll < kPolls; ++poll) {
        store.Poll();
        ASSERT_FALSE(found->done) << "poll " << poll << " waited for the server";
    }
    // Taking the server away ends the wait, and the open request has to fail instead of staying
    // pending. This is why the server is held by a pointer and not as a plain local.
    server.reset();
    PollUntilDone(store, *found);
    EXPECT_TRUE(found->Failed());
}

INSTANTIATE_TEST_SUITE_P(Servers, RestObjectStoreHoldTest,
                         ::testing::Values(Manner::Endless, Manner::Silent, Manner::Slow));

TEST(RestObjectStoreTest, ARefusedConnectionFailsTheRequest) {
    std::string address;
    {
        // Starts a server only to learn an address that was free, then closes it at the end of the
        // block, so that nothing listens there when the store connects.
        testing::HostileHttpServer gone(Manner::Silent);
        address = gone.Address();
    }
    RestObjectStore store({.address = address, .applicationId = "voxtrench-test", .restKey = kKey},
                          std::make_unique<CurlHttpClient>(ShortLimits()));
    const auto found = store.Find(ListQuery());
    PollUntilDone(store, *found);
    EXPECT_TRUE(found->Failed());
    // The key was set for this request, so its absence shows that the error does not repeat the
    // headers.
    EXPECT_EQ(found->error.find(kKey), std::string::npos);
}

}  // namespace
}  // namespace voxtrench
