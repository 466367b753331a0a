/*
 * Runs the same expectations against the memory and SQLite object stores, then tests what only one
 * of them has to deal with. Save and Find hand back a request that stays unfinished until Poll, so
 * the tests make a request, poll the store and only then read its result. The SQLite tests mostly
 * prepare a file first, by way of an earlier store, a raw connection or edited bytes, close it and
 * open a new store on it. They check that damage, foreign layouts and locks lead to failed
 * requests or skipped rows, with stored data left in place.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <regex>

#include "backends/memory/MemoryObjectStore.hpp"
#include "backends/sqlite/SqliteObjectStore.hpp"
#include "engine/Log.hpp"
#include "support/OtherProcess.hpp"
#include "support/TempFolder.hpp"

namespace voxtrench::testing {
namespace {

// Both stores behind one set of tests: the ranking must not be able to tell them apart.
struct MemoryStoreMaker {
    std::unique_ptr<ObjectStore> Make() { return std::make_unique<MemoryObjectStore>(11); }
};

struct SqliteStoreMaker {
    TempFolder folder;
    std::unique_ptr<ObjectStore> Make() {
        return std::make_unique<SqliteObjectStore>(folder.Path() / "ranking.sqlite", 11);
    }
};

// The typed tests run once for each maker. A test body has to reach the members through this->,
// because the base class depends on the template parameter.
template <class Maker>
class ObjectStoreTest : public ::testing::Test {
protected:
    void SetUp() override { store = maker.Make(); }

    // Without a score the field is left out altogether rather than set to zero, which lets the
    // ordering test tell the two apart.
    std::shared_ptr<CloudObject> Object(const std::string& className, const std::string& name,
                                        std::optional<double> score) {
        auto object = std::make_shared<CloudObject>(className);
        object->Set("name", name);
        if (score) object->Set("score", *score);
        return object;
    }

    // Saves and polls in one go and returns the new object's id. A failed save is reported here,
    // but the test carries on with whatever value the request holds.
    std::string Saved(std::shared_ptr<CloudObject> object) {
        auto request = store->Save(std::move(object));
        store->Poll();
        EXPECT_TRUE(request->done && !request->Failed()) << request->error;
        return request->value;
    }

    // Returns the names in the order the store delivered them, so comparing the result also checks
    // the sorting. A failed query counts as a test failure, even where the expected list is empty.
    std::vector<std::string> Names(const CloudQuery& query) {
        auto request = store->Find(query);
        store->Poll();
        EXPECT_TRUE(request->done && !request->Failed()) << request->error;
        std::vector<std::string> names;
        for (const CloudObject& object : request->value)
            names.push_back(object.GetText("name"));
        return names;
    }

    // Leaving out the limit means no limit, which is different from passing 0.
    static CloudQuery ByScore(const std::string& className, bool descending, std::optional<int> limit = {}) {
        CloudQuery query;
        query.className = className;
        query.orderBy = "score";
        query.descending = descending;
        query.limit = limit;
        return query;
    }

    // Declared before store so that it is destroyed after it: the SQLite maker owns the temporary
    // folder, and the database must be closed before that folder goes.
    Maker maker;
    std::unique_ptr<ObjectStore> store;
};

using Makers = ::testing::Types<MemoryStoreMaker, SqliteStoreMaker>;
TYPED_TEST_SUITE(ObjectStoreTest, Makers);

TYPED_TEST(ObjectStoreTest, ASaveCompletesInTheNextPollWithATenCharacterId) {
    auto object = this->Object("Board", "Ann", 5.0);
    auto request = this->store->Save(object);
    // Neither the request nor the object may show a result before Poll, so callers can rely on
    // nothing changing in the middle of their own code.
    EXPECT_FALSE(request->done);
    EXPECT_EQ(object->ObjectId(), "");
    this->store->Poll();
    ASSERT_TRUE(request->done);
    EXPECT_FALSE(request->Failed());
    EXPECT_TRUE(std::regex_match(request->value, std::regex("[A-Za-z0-9]{10}")));
    EXPECT_EQ(object->ObjectId(), request->value);
    // Saving it again makes a second object with its own id.
    EXPECT_NE(this->Saved(object), request->value);
}

TYPED_TEST(ObjectStoreTest, FieldsTravelAsTheyStoodAtTheSave) {
    auto object = this->Object("Board", "before", 1.0);
    auto request = this->store->Save(object);
    // The change falls between Save and Poll. A store that read the shared object only while
    // polling would write "after".
    object->Set("name", std::string("after"));
    this->store->Poll();
    CloudQuery query;
    query.className = "Board";
    query.objectIdEquals = request->value;
    EXPECT_EQ(this->Names(query), std::vector<std::string>{"before"});
}

TYPED_TEST(ObjectStoreTest, QueriesFilterOrderAndLimit) {
    const std::string id = this->Saved(this->Object("Board", "slow", 900.0));
    this->Saved(this->Object("Board", "tie one", 300.0));
    this->Saved(this->Object("Board", "no score", std::nullopt));
    this->Saved(this->Object("Board", "fast", 100.0));
    this->Saved(this->Object("Board", "tie two", 300.0));
    this->Saved(this->Object("Other", "elsewhere", 1.0));

    using V = std::vector<std::string>;
    // Going up, the scores are 100, 300, 300, 900 and then the entry without one. The two ties
    // stay in the order they were saved.
    EXPECT_EQ(this->Names(this->ByScore("Board", false)), (V{"fast", "tie one", "tie two", "slow", "no score"}));
    // Turning the direction round neither swaps the ties nor moves the missing score to the front,
    // so this is not simply the ascending list reversed.
    EXPECT_EQ(this->Names(this->ByScore("Board", true)), (V{"slow", "tie one", "tie two", "fast", "no score"}));
    EXPECT_EQ(this->Names(this->ByScore("Board", false, 2)), (V{"fast", "tie one"}));
    EXPECT_EQ(this->Names(this->ByScore("Board", false, 0)), V{});
    // SQLite takes a negative LIMIT as no limit at all, so passing -3 straight through would
    // return the whole board.
    EXPECT_EQ(this->Names(this->ByScore("Board", false, -3)), V{});
    CloudQuery byId;
    byId.className = "Board";
    byId.objectIdEquals = id;
    EXPECT_EQ(this->Names(byId), V{"slow"});
    // A class nobody has saved to gives an empty answer and not an error, since Names also expects
    // the request to succeed.
    EXPECT_EQ(this->Names(this->ByScore("Nobody", false)), V{});
}

TYPED_TEST(ObjectStoreTest, NumbersComeBackAsPlainDecimalText) {
    // Default stream formatting, with its six significant digits, would turn this number into
    // 6.2345e+08.
    auto object = this->Object("Board", "Ann", 623450000.0);
    object->Set("ratio", 0.25);
    const std::string id = this->Saved(object);
    CloudQuery query;
    query.className = "Board";
    query.objectIdEquals = id;
    auto request = this->store->Find(query);
    this->store->Poll();
    ASSERT_EQ(request->value.size(), 1u);
    EXPECT_EQ(request->value[0].GetText("score"), "623450000");
    EXPECT_EQ(request->value[0].GetText("ratio"), "0.25");
    EXPECT_EQ(request->value[0].ObjectId(), id);
}

TYPED_TEST(ObjectStoreTest, HostileTextStaysAValue) {
    // The quotes, the line break and the closing brace would each end a piece of SQL or JSON early
    // if the text were pasted in without binding or escaping.
    const std::string hostile = "x'); DROP TABLE \"class_Board\"; --\n\"}";
    this->Saved(this->Object("Board", hostile, 1.0));
    CloudQuery byId;
    byId.className = "Board";
    // Compared as a plain value this matches no id. Spliced into a statement it would make the
    // condition true for every row.
    byId.objectIdEquals = "' OR '1'='1";
    EXPECT_EQ(this->Names(byId), std::vector<std::string>{});
    EXPECT_EQ(this->Names(this->ByScore("Board", false)), std::vector<std::string>{hostile});
}

// The class name becomes part of a table name, as in class_Board, and a table name cannot be bound
// as a parameter. Both Save and Find must therefore refuse such names themselves, and they do so
// through the request.
TYPED_TEST(ObjectStoreTest, ClassNamesOutsideLettersDigitsAndUnderscoresAreRefused) {
    for (const std::string className : {"", "Board; DROP TABLE x", "a\"b", "../Board", "Bo ard"}) {
        auto saved = this->store->Save(this->Object(className, "Ann", 1.0));
        CloudQuery query;
        query.className = className;
        auto found = this->store->Find(query);
        this->store->Poll();
        EXPECT_TRUE(saved->Failed()) << className;
        EXPECT_TRUE(found->Failed()) << className;
    }
}

TEST(SqliteObjectStoreTest, EntriesOutliveTheStore) {
    TempFolder folder;
    const auto path = folder.Path() / "ranking.sqlite";
    std::string id;
    {
        SqliteObjectStore first(path, 1);
        auto object = std::make_shared<CloudObject>("Ranking_Easy");
        object->Set("name", std::string("Ann"));
        auto request = first.Save(object);
        first.Poll();
        id = request->value;
    }
    SqliteObjectStore second(path, 1);
    CloudQuery query;
    query.className = "Ranking_Easy";
    query.objectIdEquals = id;
    auto found = second.Find(query);
    second.Poll();
    ASSERT_EQ(found->value.size(), 1u);
    EXPECT_EQ(found->value[0].GetText("name"), "Ann");
}

TEST(SqliteObjectStoreTest, AFileThatCannotBeOpenedFailsEveryRequest) {
    TempFolder folder;
    // SQLite creates a missing file but not a missing folder, so opening fails. The constructor
    // still returns normally and the failure reaches the caller through the requests.
    SqliteObjectStore store(folder.Path() / "missing" / "ranking.sqlite", 1);
    auto saved = store.Save(std::make_shared<CloudObject>("Board"));
    CloudQuery query;
    query.className = "Board";
    auto found = store.Find(query);
    store.Poll();
    EXPECT_TRUE(saved->Failed());
    EXPECT_TRUE(found->Failed());
}

// A row whose id no longer matches the index over the ids, as a bad sector leaves it: a lookup
// by id would hand back another player's row, and new rows would land in a broken table.
TEST(SqliteObjectStoreTest, ADamagedFileFailsEveryRequestAndIsLeftAsItIs) {
    TempFolder folder;
    const auto path = folder.Path() / "ranking.sqlite";
    std::string id;
    {
        SqliteObjectStore first(path, 1);
        auto object = std::make_shared<CloudObject>("Ranking_Easy");
        object->Set("name", std::string("Ann"));
        auto request = first.Save(object);
        first.Poll();
        id = request->value;
    }
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The row holds the id right before its time of creation; the index holds it alone.
    const auto row = bytes.find(id + "2");
    ASSERT_NE(row, std::string::npos);
    // Swaps the first character of the id for another letter of the same length. No offset in the
    // page changes, so the damage shows only when the row is compared with the index.
    bytes[row] = bytes[row] == 'z' ? 'y' : 'z';
    // The unnamed stream is closed at the end of the statement, so all the bytes are written
    // before the next store opens the file.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

    engine::LogCapture log;
    SqliteObjectStore damaged(path, 1);
    auto saved = damaged.Save(std::make_shared<CloudObject>("Ranking_Easy"));
    CloudQuery query;
    query.className = "Ranking_Easy";
    query.objectIdEquals = id;
    auto found = damaged.Find(query);
    damaged.Poll();
    EXPECT_TRUE(saved->Failed());
    EXPECT_TRUE(found->Failed());
    // Two requests fail but the log holds one line: the trouble is reported for the file, not for
    // every request.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find(path.string()), std::string::npos);
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes) << "the file is kept for the player";
}

TEST(SqliteObjectStoreTest, ABoardTableOfAnotherLayoutTakesNoScore) {
    TempFolder folder;
    const auto path = folder.Path() / "ranking.sqlite";
    {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        // The first column is called shq instead of seq and createdAt is absent. An insert that
        // names just objectId and data would still succeed here, so a failed insert cannot be
        // relied on to reveal the wrong layout.
        sqlite3_exec(db, "CREATE TABLE class_Ranking_Easy (shq INTEGER PRIMARY KEY, objectId TEXT UNIQUE, data TEXT)",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    SqliteObjectStore store(path, 1);
    auto saved = store.Save(std::make_shared<CloudObject>("Ranking_Easy"));
    store.Poll();
    EXPECT_TRUE(saved->Failed()) << "a score saved there could never be read back";
}

// SQLite finds a table whatever the case of its name; the check for a board must as well, or
// scores saved into the table would never be found again.
TEST(SqliteObjectStoreTest, ABoardIsFoundWhateverTheCaseOfItsTableName) {
    TempFolder folder;
    const auto path = folder.Path() / "ranking.sqlite";
    {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        // The table is spelled in capitals while the object's class is Ranking_Easy. Otherwise it
        // has the columns a board needs, so the case of the name is the only thing under test.
        sqlite3_exec(db,
                     "CREATE TABLE class_RANKING_EASY (seq INTEGER PRIMARY KEY AUTOINCREMENT, objectId TEXT NOT NULL "
                     "UNIQUE, createdAt TEXT NOT NULL DEFAULT '', data TEXT NOT NULL)",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    SqliteObjectStore store(path, 1);
    auto object = std::make_shared<CloudObject>("Ranking_Easy");
    object->Set("name", std::string("Ann"));
    auto saved = store.Save(object);
    store.Poll();
    ASSERT_FALSE(saved->Failed()) << saved->error;
    CloudQuery query;
    query.className = "Ranking_Easy";
    query.objectIdEquals = saved->value;
    auto found = store.Find(query);
    store.Poll();
    ASSERT_EQ(found->value.size(), 1u) << found->error;
    EXPECT_EQ(found->value[0].GetText("name"), "Ann");
}

TEST(SqliteObjectStoreTest, TextThatIsNotUtf8IsKeptReadable) {
    TempFolder folder;
    SqliteObjectStore store(folder.Path() / "ranking.sqlite", 1);
    auto object = std::make_shared<CloudObject>("Board");
    // The literal is split because a hex escape takes in as many hex digits as follow it: written
    // together, the B would become part of the escape.
    object->Set("name", std::string("A\xff"
                                    "B"));
    auto saved = store.Save(object);
    store.Poll();
    ASSERT_FALSE(saved->Failed()) << saved->error;
    CloudQuery query;
    query.className = "Board";
    auto found = store.Find(query);
    store.Poll();
    ASSERT_EQ(found->value.size(), 1u);
    // The invalid byte comes back as U+FFFD, the Unicode replacement character, which takes these
    // three bytes in UTF-8. The valid letters around it are kept.
    EXPECT_EQ(found->value[0].GetText("name"),
              "A\xEF\xBF\xBD"
              "B");
}

// Polls before returning, so the request is already finished and the caller can check Failed
// straight away.
std::shared_ptr<SaveRequest> SaveScore(ObjectStore& store, const std::string& name, double score) {
    auto object = std::make_shared<CloudObject>("Ranking_Easy");
    object->Set("name", name);
    object->Set("score", score);
    auto request = store.Save(object);
    store.Poll();
    return request;
}

// Asks for the lowest scores first, so a test that adds a smaller score expects it at the front.
std::shared_ptr<QueryRequest> Board(ObjectStore& store) {
    CloudQuery query;
    query.className = "Ranking_Easy";
    query.orderBy = "score";
    query.limit = 100;
    auto request = store.Find(query);
    store.Poll();
    return request;
}

std::vector<std::string> NamesOf(const QueryRequest& request) {
    std::vector<std::string> names;
    for (const CloudObject& object : request.value)
        names.push_back(object.GetText("name"));
    return names;
}

// Rows as a flipped byte leaves them, which SQLite's integrity check does not see.
TEST(SqliteObjectStoreTest, DamagedRowsAreLeftOutSaidAndKeptWhileTheBoardShowsTheRest) {
    TempFolder folder;
    const auto path = folder.Path() / "ranking.sqlite";
    {
        SqliteObjectStore store(path, 1);
        // The score is the character code of the first letter: 65 for Ann up to 69 for Eve. Saving
        // in this order into a new file also gives them seq 1 to 5, which the updates below rely
        // on.
        for (const char* name : {"Ann", "Bob", "Cid", "Dee", "Eve"})
            SaveScore(store, name, name[0]);
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        // Four kinds of damage, one row each: JSON cut off in the middle, bytes where text
        // belongs, valid JSON that is not an object, and an id containing a blank. Ann's row is
        // left alone.
        for (const char* damage : {"UPDATE class_Ranking_Easy SET data = '{\"name\":\"Bob\",\"scor' WHERE seq = 2",
                                   "UPDATE class_Ranking_Easy SET data = x'7b7d' WHERE seq = 3",
                                   "UPDATE class_Ranking_Easy SET data = '[1]' WHERE seq = 4",
                                   "UPDATE class_Ranking_Easy SET objectId = 'a b' WHERE seq = 5"}) {
            ASSERT_EQ(sqlite3_exec(db, damage, nullptr, nullptr, nullptr), SQLITE_OK) << damage;
        }
        sqlite3_close(db);
    }
    engine::LogCapture log;
    SqliteObjectStore store(path, 2);
    const auto board = Board(store);
    ASSERT_FALSE(board->Failed()) << board->error;
    EXPECT_EQ(NamesOf(*board), std::vector<std::string>{"Ann"});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "ranking: 4 damaged rows of the board Ranking_Easy on this device were left out"));

    const auto sent = SaveScore(store, "Fay", 1.0);
    ASSERT_FALSE(sent->Failed()) << sent->error;
    // Fay's 1 is below Ann's 65, so Fay comes first.
    EXPECT_EQ(NamesOf(*Board(store)), (std::vector<std::string>{"Fay", "Ann"})) << "a later send shows";
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* count = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM class_Ranking_Easy", -1, &count, nullptr);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    // Five rows from the first store plus Fay: leaving a row out of the board must not delete it.
    EXPECT_EQ(sqlite3_column_int(count, 0), 6) << "the damaged rows stay for the player";
    sqlite3_finalize(count);
    sqlite3_close(db);
}

// One flipped bit turns a text of the schema into bytes; SQLite still uses the table, so the board
// must still be found, or every score sent there would vanish from it.
TEST(SqliteObjectStoreTest, ABoardWhoseSchemaKeepsItsTypeAsBytesIsFound) {
    TempFolder folder;
    const auto path = folder.Path() / "ranking.sqlite";
    {
        SqliteObjectStore store(path, 1);
        SaveScore(store, "Ann", 5.0);
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        // The cast keeps the letters and changes only the storage class. SQLite never treats a
        // blob as equal to a text, so a lookup with type = 'table' would miss this table.
        ASSERT_EQ(sqlite3_exec(db,
                               "PRAGMA writable_schema = ON; UPDATE sqlite_master SET type = CAST('table' AS BLOB) "
                               "WHERE name = 'class_Ranking_Easy'",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    SqliteObjectStore store(path, 2);
    EXPECT_EQ(NamesOf(*Board(store)), std::vector<std::string>{"Ann"});
    const auto sent = SaveScore(store, "Bob", 4.0);
    ASSERT_FALSE(sent->Failed()) << sent->error;
    EXPECT_EQ(NamesOf(*Board(store)), (std::vector<std::string>{"Bob", "Ann"}));
}

TEST(SqliteObjectStoreTest, AFileAnotherProcessHoldsFailsRequestsUntilItLetsGo) {
    TempFolder folder;
    const auto path = folder.Path() / "ranking.sqlite";
    {
        SqliteObjectStore store(path, 1);
        SaveScore(store, "Ann", 5.0);
    }
    engine::LogCapture log;
    // In exclusive locking mode the lock is kept after COMMIT, so the other process still holds
    // the file when its statements are done. Setting data to itself makes it write without
    // altering a row.
    OtherProcess other(path,
                       "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE class_Ranking_Easy SET "
                       "data = data; COMMIT");
    ASSERT_TRUE(other.Ran());
    SqliteObjectStore store(path, 2);
    EXPECT_TRUE(Board(store)->Failed());
    EXPECT_EQ(log.Lines().size(), 1u) << "said once";
    other.Release();

    // The same store object is used again: it has to recover by itself once the lock is gone,
    // without being built anew.
    EXPECT_EQ(NamesOf(*Board(store)), std::vector<std::string>{"Ann"});
    EXPECT_FALSE(SaveScore(store, "Bob", 4.0)->Failed());
    EXPECT_EQ(NamesOf(*Board(store)), (std::vector<std::string>{"Bob", "Ann"}));
}

TEST(MemoryObjectStoreTest, FailuresAreDecidedAsRequestsAreMade) {
    MemoryObjectStore store(3);
    // The one failure is used up by the first Save. Both requests finish in the same Poll, yet
    // only the first carries the error, and Count shows that it stored nothing.
    store.Failures().FailNext(1, "offline");
    auto failed = store.Save(std::make_shared<CloudObject>("Board"));
    auto saved = store.Save(std::make_shared<CloudObject>("Board"));
    store.Poll();
    EXPECT_EQ(failed->error, "offline");
    EXPECT_FALSE(saved->Failed());
    EXPECT_EQ(store.Count("Board"), 1u);
}

}  // namespace
}  // namespace voxtrench::testing
