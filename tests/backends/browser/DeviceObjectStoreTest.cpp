/*
 * Checks a ranking store that keeps each board as JSON text under one key of a key-value storage.
 * Save and Find only hand back a request; a later Poll completes it, so the tests poll before they
 * read a result. The storage belongs to the fixture and outlives the stores, which lets a test
 * reopen a board, plant damaged text in it or refuse writes, and then inspect what was left there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "backends/browser/DeviceObjectStore.hpp"
#include "engine/Log.hpp"
#include "support/MemoryKeyValueStorage.hpp"

namespace voxtrench {
namespace {

using testing::MemoryKeyValueStorage;

// The key is the prefix followed by the class name, so tests can plant or read the text of this
// board directly.
const std::string kBoardKey = std::string(DeviceObjectStore::kKeyPrefix) + "Ranking_Easy";

std::shared_ptr<CloudObject> Score(std::string name, double score, std::string className = "Ranking_Easy") {
    auto object = std::make_shared<CloudObject>(std::move(className));
    object->Set("name", std::move(name));
    object->Set("score", score);
    return object;
}

CloudQuery Query(std::string className, std::optional<std::string> objectId = {},
                 std::optional<std::string> orderBy = {}, std::optional<int> limit = {}) {
    CloudQuery query;
    query.className = std::move(className);
    query.objectIdEquals = std::move(objectId);
    query.orderBy = std::move(orderBy);
    query.limit = limit;
    return query;
}

// Ordering is by score with the lowest first, as for times, and a limit keeps the first rows of
// that order.
CloudQuery List(std::optional<int> limit = 100) {
    return Query("Ranking_Easy", {}, "score", limit);
}

std::vector<std::string> Names(const QueryRequest& request) {
    std::vector<std::string> names;
    for (const CloudObject& object : request.value)
        names.push_back(object.GetText("name"));
    return names;
}

class DeviceObjectStoreTest : public ::testing::Test {
protected:
    // One poll is enough here because no other request is waiting. The request comes back even
    // when it failed, so callers check Failed themselves.
    std::shared_ptr<SaveRequest> SaveNow(DeviceObjectStore& store, std::shared_ptr<CloudObject> object) {
        auto request = store.Save(std::move(object));
        store.Poll();
        return request;
    }
    std::shared_ptr<QueryRequest> FindNow(DeviceObjectStore& store, const CloudQuery& query) {
        auto request = store.Find(query);
        store.Poll();
        return request;
    }

    MemoryKeyValueStorage storage;
};

TEST_F(DeviceObjectStoreTest, TheBoardOutlivesTheStoreInScoreOrderWithTiesInSendingOrder) {
    {
        // The inner scope destroys this store, so the reopened one can know the rows only from the
        // storage.
        DeviceObjectStore store(storage, 1);
        for (const auto& [name, score] : std::vector<std::pair<std::string, double>>{
                 {"slow", 90000000}, {"first tie", 30000000}, {"fast", 10000000}, {"second tie", 30000000}}) {
            auto saved = SaveNow(store, Score(name, score));
            ASSERT_TRUE(saved->done && !saved->Failed()) << saved->error;
        }
    }
    DeviceObjectStore reopened(storage, 2);
    auto found = FindNow(reopened, List());
    ASSERT_TRUE(found->done && !found->Failed()) << found->error;
    EXPECT_EQ(Names(*found), (std::vector<std::string>{"fast", "first tie", "second tie", "slow"}));
    // The limit applies after sorting: the first two rows sent were slow and first tie, yet fast
    // and first tie are expected.
    EXPECT_EQ(Names(*FindNow(reopened, List(2))), (std::vector<std::string>{"fast", "first tie"}));
}

TEST_F(DeviceObjectStoreTest, ASavedObjectIsFoundByItsIdWithItsFieldsAsTheyWereWhenSent) {
    DeviceObjectStore store(storage, 1);
    auto object = Score("名前 😀", 123456789);
    auto request = store.Save(object);
    // Save must take its copy of the fields at the call, since this change comes before the poll
    // and must not reach the stored row.
    object->Set("name", "changed after sending");
    EXPECT_FALSE(request->done) << "the answer comes in a later poll";
    store.Poll();
    ASSERT_FALSE(request->Failed()) << request->error;
    EXPECT_EQ(object->ObjectId(), request->value);
    SaveNow(store, Score("other", 1));

    auto found = FindNow(store, Query("Ranking_Easy", request->value));
    ASSERT_EQ(found->value.size(), 1u);
    EXPECT_EQ(found->value[0].GetText("name"), "名前 😀");
    // The score goes in as a double and must read back as plain digits, with no exponent or
    // decimal part.
    EXPECT_EQ(found->value[0].GetText("score"), "123456789");
    EXPECT_TRUE(FindNow(store, Query("Ranking_Hard"))->value.empty()) << "boards are apart";
}

TEST_F(DeviceObjectStoreTest, AStoreSeededAsAnEarlierOneGivesNoIdTwice) {
    std::string first;
    {
        DeviceObjectStore store(storage, 1);
        first = SaveNow(store, Score("earlier", 5))->value;
    }
    // The same seed as before could repeat the first id, so a new id has to differ from those
    // already on the board.
    DeviceObjectStore again(storage, 1);
    auto later = SaveNow(again, Score("later", 5));
    ASSERT_FALSE(later->Failed()) << later->error;
    EXPECT_NE(later->value, first);
    // Looking up both ids shows that the second save added a row and did not replace the first.
    for (const auto& [id, name] : {std::pair{first, "earlier"}, std::pair{later->value, "later"}}) {
        EXPECT_EQ(Names(*FindNow(again, Query("Ranking_Easy", id))), std::vector<std::string>{name});
    }
}

TEST_F(DeviceObjectStoreTest, RefusedRequestsFailInTheNextPollAndStoreNothing) {
    struct Case {
        const char* what;
        std::shared_ptr<CloudObject> object;
    };
    // JSON cannot express NaN or infinity, and the library writes them as null, which the damaged
    // row test below counts as an unreadable score. They must therefore be refused before anything
    // is written.
    const Case cases[] = {
        {"no object", nullptr},
        {"a class name that is not one", Score("a", 1, "Ranking/../x")},
        {"NaN", Score("a", std::nan(""))},
        {"infinity", Score("a", std::numeric_limits<double>::infinity())},
    };
    DeviceObjectStore store(storage, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto request = store.Save(c.object);
        EXPECT_FALSE(request->done);
        store.Poll();
        EXPECT_TRUE(request->Failed());
    }
    EXPECT_TRUE(storage.entries.empty());
    EXPECT_TRUE(FindNow(store, Query("no such class!"))->Failed());
}

TEST_F(DeviceObjectStoreTest, AnUnreadableBoardFailsFindsAndIsMovedAsideBeforeTheNextSave) {
    // In turn: text that does not parse, a wrong top-level type, a missing list, a negative
    // counter, and the largest unsigned 64-bit value, which leaves no room to count further.
    const char* unreadable[] = {"not json", "[]", R"({"next":1})", R"({"next":-1,"objects":[]})",
                                R"({"next":18446744073709551615,"objects":[]})"};
    for (const char* text : unreadable) {
        SCOPED_TRACE(text);
        // Replacing all entries also drops the copy moved aside in the previous pass.
        storage.entries = {{kBoardKey, text}};
        DeviceObjectStore store(storage, 1);
        auto found = FindNow(store, List());
        EXPECT_TRUE(found->Failed());
        EXPECT_EQ(storage.entries.at(kBoardKey), text) << "a find changes nothing";

        // Capture starts after the find, so the message checked below comes from the save.
        engine::LogCapture log;
        auto saved = SaveNow(store, Score("new", 5));
        ASSERT_FALSE(saved->Failed()) << saved->error;
        EXPECT_EQ(storage.entries.at(kBoardKey + std::string(DeviceObjectStore::kUnreadableSuffix)), text);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                                 "ranking: the board Ranking_Easy on this device could not be read; it was moved to " +
                                     kBoardKey + ".unreadable and a new one started"));
        EXPECT_EQ(Names(*FindNow(store, List())), std::vector<std::string>{"new"});
    }
}

TEST_F(DeviceObjectStoreTest, ADamagedRowIsLeftOutSaidAndKeptWhileTheBoardShowsTheRest) {
    const std::string good = R"({"objectId":"g","createdAt":1,"fields":{"name":"Ann","score":5}})";
    // Each row breaks one rule: fields missing, a null score, an id with a character not allowed,
    // an empty id, a creation number given as text, an id already used by the good row, and a row
    // that is no object.
    const char* damaged[] = {R"({"objectId":"a","createdAt":2})",
                             R"({"objectId":"a","createdAt":2,"fields":{"score":null}})",
                             R"({"objectId":"a=b","createdAt":2,"fields":{}})",
                             R"({"objectId":"","createdAt":2,"fields":{}})",
                             R"({"objectId":"a","createdAt":"2","fields":{}})",
                             R"({"objectId":"g","createdAt":2,"fields":{}})",
                             R"("not a row")"};
    for (const char* row : damaged) {
        SCOPED_TRACE(row);
        storage.entries = {{kBoardKey, R"({"next":3,"objects":[)" + good + "," + row + "]}"}};
        DeviceObjectStore store(storage, 1);
        engine::LogCapture log;
        EXPECT_EQ(Names(*FindNow(store, List())), std::vector<std::string>{"Ann"});
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                                 "ranking: 1 damaged rows of the board Ranking_Easy on this device were left out"));

        ASSERT_FALSE(SaveNow(store, Score("Bob", 1))->Failed());
        EXPECT_EQ(Names(*FindNow(store, List())), (std::vector<std::string>{"Bob", "Ann"}));
        const auto stored = nlohmann::json::parse(storage.entries.at(kBoardKey));
        EXPECT_EQ(stored["objects"].size(), 3u) << "the damaged row is kept";
        // The save writes the damaged row back unchanged behind the two readable ones, so nothing
        // is lost by saving over it.
        EXPECT_EQ(stored["objects"][2], nlohmann::json::parse(row));
    }
}

TEST_F(DeviceObjectStoreTest, ARowCreatedPastTheCounterRanksBeforeLaterEqualScores) {
    // The counter says 1 while Ann's row already carries 7. If Bob simply took 1, he would count
    // as earlier and win the tie at score 5, so numbering has to continue past the highest row.
    storage.entries = {
        {kBoardKey, R"({"next":1,"objects":[{"objectId":"a","createdAt":7,"fields":{"name":"Ann","score":5}}]})"}};
    DeviceObjectStore store(storage, 1);
    ASSERT_FALSE(SaveNow(store, Score("Bob", 5))->Failed());
    EXPECT_EQ(Names(*FindNow(store, List())), (std::vector<std::string>{"Ann", "Bob"}));
}

TEST_F(DeviceObjectStoreTest, AWriteTheBrowserRefusesFailsTheSaveAndKeepsTheBoard) {
    DeviceObjectStore store(storage, 1);
    SaveNow(store, Score("kept", 5));
    const std::string before = storage.entries.at(kBoardKey);
    storage.refusing = true;
    auto object = Score("refused", 1);
    auto saved = SaveNow(store, object);
    EXPECT_TRUE(saved->Failed());
    EXPECT_TRUE(object->ObjectId().empty()) << "a save that failed gives no id";
    EXPECT_EQ(storage.entries.at(kBoardKey), before);

    // Writes are still refused, so the unreadable text cannot be copied aside. The save must then
    // fail and leave it in place, as overwriting it would destroy the only copy.
    storage.entries[kBoardKey] = "garbage";
    EXPECT_TRUE(SaveNow(store, Score("x", 1))->Failed()) << "nor is an unreadable board dropped unkept";
    EXPECT_EQ(storage.entries.at(kBoardKey), "garbage");
}

}  // namespace
}  // namespace voxtrench
