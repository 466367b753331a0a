/*
 * Checks the SQLite preferences store against real files in a temporary folder. Most tests set
 * values through one store, save, and read them back through a new store on the same path, so the
 * answer comes from the file and not from memory. The parameterised suites prepare a file first,
 * or hold a lock from a second connection, and then expect the same set, save and reopen path to
 * work or to fail in a stated way. Log captures start after the preparation and before the store
 * call under test, because the number of errors logged is part of what is checked.
 */
#include "backends/desktop/SqlitePreferencesStore.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "backends/TempFolder.hpp"
#include "engine/Log.hpp"

namespace voxtrench {
namespace {

using ::testing::HasSubstr;
using ::testing::SizeIs;

// Binary mode keeps the bytes unchanged, and the default-constructed iterator marks the end. A
// file that cannot be opened gives an empty string, so callers that rely on the content check for
// that first.
std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so it is flushed and closed at the end of the statement, before a
// store opens the same path. Truncation makes sure that no tail of a longer earlier file is left.
void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Floats are compared by bit pattern because == would not do: -0.0f equals 0.0f, which hides a
// lost sign, and a NaN never equals itself, even when it came back intact.
std::uint32_t Bits(float value) { return std::bit_cast<std::uint32_t>(value); }

// A second connection of our own, standing in for whatever else might touch the file.
class RawDatabase {
public:
    // SQLite creates a missing database file here, so a case can build its file from nothing.
    explicit RawDatabase(const std::filesystem::path& path) { sqlite3_open(path.c_str(), &db_); }
    // Closing the connection rolls back a transaction left open, which releases its locks. The
    // lock test depends on this to let the retry through.
    ~RawDatabase() { sqlite3_close(db_); }
    // A copy would hold the same handle and close it a second time.
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    // A failed ASSERT leaves only this function. The test is marked as failed, but the caller
    // carries on with its next statement.
    void Exec(const std::string& sql) {
        ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
    }

private:
    sqlite3* db_ = nullptr;
};

// Keeps error lines only, so other log levels do not disturb the counts. The lines are copied, so
// a result does not grow when more is logged later.
std::vector<engine::LogCapture::Line> Errors(const engine::LogCapture& log) {
    std::vector<engine::LogCapture::Line> errors;
    for (const auto& line : log.Lines()) {
        if (line.level == engine::LogLevel::Error) errors.push_back(line);
    }
    return errors;
}

class SqlitePreferencesStoreTest : public ::testing::Test {
protected:
    // Builds a separate store on each call, with no memory shared with an earlier one. Calling
    // this is how a test asks what the file itself holds.
    std::unique_ptr<SqlitePreferencesStore> Open() { return std::make_unique<SqlitePreferencesStore>(path); }

    // Finds moved files by the fixed start of their name and leaves the rest open. The directory
    // order is unspecified, so a test with several files must not depend on it.
    std::vector<std::filesystem::path> AsideFiles() const {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            if (entry.path().filename().string().starts_with("preferences.sqlite.corrupt-")) {
                files.push_back(entry.path());
            }
        }
        return files;
    }

    // Must stay above path, whose initialiser calls folder.Path(): members are initialised in the
    // order of their declaration.
    testing::TempFolder folder;
    std::filesystem::path path = folder.Path() / "preferences.sqlite";
};

TEST_F(SqlitePreferencesStoreTest, ValuesSurviveReopeningBitForBit) {
    // Used both as a value and as a key. Its quotes and bracket would end a literal pasted into an
    // SQL statement, so it comes back whole only if the store binds or escapes both.
    const std::string hostile = "it's \"quoted\" '); DROP TABLE preferences; --";
    // These are values that a detour through text or double may change: a long fraction, a signed
    // zero, the smallest denormal, an infinity, and a NaN with payload bits. SQLite turns a NaN
    // bound as a double into NULL.
    const std::vector<float> floats = {5999.999f,
                                       -0.0f,
                                       std::numeric_limits<float>::denorm_min(),
                                       -std::numeric_limits<float>::infinity(),
                                       std::bit_cast<float>(0x7fc12345u)};
    {
        auto store = Open();
        store->SetInt("min", std::numeric_limits<std::int32_t>::min());
        store->SetInt("max", std::numeric_limits<std::int32_t>::max());
        for (std::size_t i = 0; i < floats.size(); ++i) store->SetFloat("float" + std::to_string(i), floats[i]);
        store->SetString("hostile", hostile);
        store->SetString(hostile, "key with quotes");
        store->SetString("unicode", "Grüße, 地雷 💣");
        store->SetString("empty", "");
        store->Save();
    }
    const auto store = Open();
    EXPECT_EQ(store->GetInt("min", 0), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(store->GetInt("max", 0), std::numeric_limits<std::int32_t>::max());
    for (std::size_t i = 0; i < floats.size(); ++i) {
        // The fallback 1.0f is not among the stored values, so a missing key cannot pass as a
        // match.
        EXPECT_EQ(Bits(store->GetFloat("float" + std::to_string(i), 1.0f)), Bits(floats[i])) << "float " << i;
    }
    EXPECT_EQ(store->GetString("hostile", ""), hostile);
    EXPECT_EQ(store->GetString(hostile, ""), "key with quotes");
    EXPECT_EQ(store->GetString("unicode", ""), "Grüße, 地雷 💣");
    EXPECT_TRUE(store->HasKey("empty"));
    EXPECT_EQ(store->GetString("empty", "fallback"), "");
}

TEST_F(SqlitePreferencesStoreTest, WritesAreReadableAtOnceButDurableOnlyAfterSave) {
    auto writer = Open();
    writer->SetInt("volume", 7);
    writer->SetString("name", "ada");

    EXPECT_EQ(writer->GetInt("volume", 0), 7);
    EXPECT_EQ(writer->GetString("name", ""), "ada");
    // This store is opened while the writer still holds its unsaved values. Finding no key shows
    // that setting a value wrote nothing to the file.
    EXPECT_FALSE(Open()->HasKey("volume"));
    EXPECT_FALSE(Open()->HasKey("name"));

    writer->Save();
    // The writer is still alive here, so the values must have been committed by Save itself and
    // not by the destructor.
    const auto reader = Open();
    EXPECT_EQ(reader->GetInt("volume", 0), 7);
    EXPECT_EQ(reader->GetString("name", ""), "ada");
}

// A key has one value and one type, replaced together. After 3 becomes "hard", GetInt gives its
// fallback -1 and not the old 3, so no integer row stayed behind.
TEST_F(SqlitePreferencesStoreTest, OverwritingAKeyReplacesItsType) {
    auto store = Open();
    store->SetInt("level", 3);
    store->Save();
    store->SetString("level", "hard");
    store->Save();
    store = Open();
    EXPECT_EQ(store->GetInt("level", -1), -1);
    EXPECT_EQ(store->GetString("level", ""), "hard");

    // This change goes through a reopened store, so it replaces a row that was loaded from the
    // file and not one set in the same session.
    store->SetFloat("level", 2.5f);
    store->Save();
    store = Open();
    EXPECT_EQ(store->GetString("level", "none"), "none");
    EXPECT_EQ(store->GetFloat("level", 0.0f), 2.5f);
}

// A state of the file that counts as a normal first start. The name becomes part of the test name,
// so it must be unique and use only characters that GoogleTest accepts there.
struct FreshStartCase {
    const char* name;
    std::function<void(const std::filesystem::path&)> prepare;
};

// GoogleTest finds this by argument-dependent lookup. Without it a failure would print the
// parameter as raw bytes.
void PrintTo(const FreshStartCase& scenario, std::ostream* out) { *out << scenario.name; }

// The base fixture is already a Test, so only the parameter interface is added. TestWithParam
// would bring in a second Test base.
class SqlitePreferencesStoreFreshStartTest : public SqlitePreferencesStoreTest,
                                             public ::testing::WithParamInterface<FreshStartCase> {};

TEST_P(SqlitePreferencesStoreFreshStartTest, StartsEmptyWithoutComplaintAndKeepsWhatIsSaved) {
    GetParam().prepare(path);
    // Started before the first open and kept through the reopening below, so a complaint from
    // either one fails the test.
    engine::LogCapture log;
    {
        auto store = Open();
        EXPECT_FALSE(store->HasKey("volume"));
        store->SetInt("volume", 4);
        store->Save();
    }
    EXPECT_EQ(Open()->GetInt("volume", 0), 4);
    EXPECT_THAT(Errors(log), SizeIs(0));
    EXPECT_THAT(AsideFiles(), SizeIs(0));
}

INSTANTIATE_TEST_SUITE_P(
    Files, SqlitePreferencesStoreFreshStartTest,
    ::testing::Values(FreshStartCase{"Missing", [](const std::filesystem::path&) {}},
                      FreshStartCase{"ZeroLength", [](const std::filesystem::path& path) { WriteBytes(path, ""); }},
                      FreshStartCase{"DatabaseWithoutOurTable",
                                     [](const std::filesystem::path& path) {
                                         // The temporary connection closes at the end of this
                                         // statement, so the store does not meet a second open
                                         // connection.
                                         RawDatabase(path).Exec("CREATE TABLE other (x INTEGER)");
                                     }}),
    [](const auto& info) { return std::string(info.param.name); });

struct CorruptFileCase {
    const char* name;
    std::function<void(const std::filesystem::path&)> prepare;
};

// Writes a healthy file for later damage. 200 texts of 100 characters make at least 20,000 bytes,
// enough to spread over many pages, and volume is the key the tests look for afterwards.
void WriteManyTexts(const std::filesystem::path& path) {
    SqlitePreferencesStore store(path);
    store.SetInt("volume", 9);
    for (int i = 0; i < 200; ++i) store.SetString("text" + std::to_string(i), std::string(100, 'x'));
    store.Save();
}

void PrintTo(const CorruptFileCase& scenario, std::ostream* out) { *out << scenario.name; }

class SqlitePreferencesStoreCorruptTest : public SqlitePreferencesStoreTest,
                                          public ::testing::WithParamInterface<CorruptFileCase> {};

TEST_P(SqlitePreferencesStoreCorruptTest, MovesTheFileAsideIntactAndStartsEmpty) {
    GetParam().prepare(path);
    // Taken after the damage is done, because the file moved aside must match the damaged bytes,
    // not the healthy ones.
    const std::string original = ReadBytes(path);
    ASSERT_FALSE(original.empty());

    engine::LogCapture log;
    {
        auto store = Open();
        EXPECT_FALSE(store->HasKey("volume"));
        // 5 differs from the 9 that the prepared files hold, so the last check can tell the new
        // value from an old one that was rescued.
        store->SetInt("volume", 5);
        store->Save();
    }
    // Reopened under the same log capture: one aside file and one error in total also mean that
    // the replacement file is accepted without a second move.
    const auto reopened = Open();

    const auto aside = AsideFiles();
    ASSERT_THAT(aside, SizeIs(1));
    EXPECT_EQ(ReadBytes(aside[0]), original);
    const auto errors = Errors(log);
    ASSERT_THAT(errors, SizeIs(1));
    // The message has to name the new path, since that is how a user learns where the old
    // preferences went.
    EXPECT_THAT(errors[0].text, HasSubstr(aside[0].string()));
    EXPECT_EQ(reopened->GetInt("volume", 0), 5);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SqlitePreferencesStoreCorruptTest,
    ::testing::Values(
        CorruptFileCase{"Garbage",
                        [](const std::filesystem::path& path) {
                            // The readable tail looks like a stored value, but the file has no
                            // SQLite header, so nothing may be picked out of it.
                            WriteBytes(path, std::string(3000, '\x5a') + "volume int 9");
                        }},
        CorruptFileCase{"TruncatedDatabase",
                        [](const std::filesystem::path& path) {
                            WriteManyTexts(path);
                            const std::string whole = ReadBytes(path);
                            // Half of more than 8192 bytes is more than 4096, SQLite's default
                            // page size. The header page then survives, and the loss shows only in
                            // later pages.
                            ASSERT_GT(whole.size(), 8192u);
                            WriteBytes(path, whole.substr(0, whole.size() / 2));
                        }},
        CorruptFileCase{"TableWithOtherColumns",
                        [](const std::filesystem::path& path) {
                            RawDatabase db(path);
                            // A sound SQLite file with a table of the right name. Only its columns
                            // give it away, so opening without an error is not enough to accept
                            // it.
                            db.Exec("CREATE TABLE preferences (name TEXT, amount REAL)");
                            db.Exec("INSERT INTO preferences VALUES ('volume', 9.0)");
                        }},
        CorruptFileCase{"TableWithoutUniqueKey",
                        [](const std::filesystem::path& path) {
                            RawDatabase db(path);
                            // The columns are right and the row could be read, but nothing stops a
                            // second row with the same key. The store must refuse the table for
                            // its missing constraint.
                            db.Exec("CREATE TABLE preferences (key TEXT, type TEXT, value)");
                            db.Exec("INSERT INTO preferences VALUES ('volume', 'int', 9)");
                        }},
        CorruptFileCase{"ValueNotMatchingItsType",
                        [](const std::filesystem::path& path) {
                            WriteManyTexts(path);
                            // SQLite itself sees nothing wrong here: the row still says int while
                            // its value is text. The check has to compare each value with its
                            // type.
                            RawDatabase(path).Exec("UPDATE preferences SET value = 'nine' WHERE key = 'volume'");
                        }},
        CorruptFileCase{"KeyNoLongerMatchingItsIndex",
                        [](const std::filesystem::path& path) {
                            // A flipped bit in a row's key, while the index still holds the old one: a
                            // save would then overwrite that row and leave the key it meant unset.
                            WriteManyTexts(path);
                            std::string bytes = ReadBytes(path);
                            // A row stores key and type side by side, so this text finds the table
                            // row. The index holds the key without the type and keeps its old
                            // spelling.
                            const auto row = bytes.find("volumeint");
                            ASSERT_NE(row, std::string::npos);
                            // Offset 5 is the e of volume, so the key becomes "volumf". The length
                            // is unchanged and the record stays well formed, which leaves the
                            // mismatch with the index as the only sign.
                            bytes[row + 5] = 'f';
                            WriteBytes(path, bytes);
                        }},
        CorruptFileCase{"FloatOutOfRange",
                        [](const std::filesystem::path& path) {
                            WriteManyTexts(path);
                            // 4294967296 is 2^32, one more than 32 bits can hold. As a plain
                            // number it would be a valid float, so refusing it means the column
                            // holds a bit pattern; cut to 32 bits it would be 0 and pass as 0.0f.
                            RawDatabase(path).Exec("UPDATE preferences SET type = 'float', value = 4294967296 "
                                                   "WHERE key = 'volume'");
                        }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqlitePreferencesStoreTest, BadFilesInTheSameSecondAreBothKept) {
    // The contents must differ from one another, because the result is compared as a set and equal
    // files would merge into one.
    const std::set<std::string> originals = {"first bad file", "second bad file", "third bad file"};
    engine::LogCapture log;
    for (const std::string& bytes : originals) {
        // Replaces whatever the previous round left at the path. The rounds follow at once, so a
        // name for the moved file made from the second alone would repeat and overwrite an earlier
        // one.
        WriteBytes(path, bytes);
        Open();
    }

    std::set<std::string> kept;
    for (const auto& file : AsideFiles()) kept.insert(ReadBytes(file));
    EXPECT_EQ(kept, originals);
    EXPECT_THAT(Errors(log), SizeIs(originals.size()));
}

// The SQL is run on a second connection and leaves its transaction open on purpose, so the lock
// lasts until that connection closes.
struct LockCase {
    const char* name;
    const char* otherConnectionSql;
};

void PrintTo(const LockCase& scenario, std::ostream* out) { *out << scenario.name; }

class SqlitePreferencesStoreLockedTest : public SqlitePreferencesStoreTest,
                                         public ::testing::WithParamInterface<LockCase> {};

TEST_P(SqlitePreferencesStoreLockedTest, FailedSaveChangesNothingAndCanBeRetried) {
    auto store = Open();
    store->SetInt("volume", 1);
    store->Save();
    // The file holds volume 1 from here on, while this store has two unsaved changes. Two are
    // needed to show that a failed save does not write just one of them.
    store->SetInt("volume", 2);
    store->SetString("name", "ada");

    engine::LogCapture log;
    {
        // Lives only in this block: the save runs while the lock is held, and the destructor
        // releases it before the file is read again.
        RawDatabase other(path);
        other.Exec(GetParam().otherConnectionSql);
        store->Save();
    }
    EXPECT_THAT(Errors(log), SizeIs(1));
    const auto meanwhile = Open();
    EXPECT_EQ(meanwhile->GetInt("volume", 0), 1);
    EXPECT_FALSE(meanwhile->HasKey("name"));
    EXPECT_EQ(store->GetInt("volume", 0), 2);

    // Nothing is set again before this retry, so the store must have kept both changes as unsaved.
    // The error count stays at 1 because this save succeeds.
    store->Save();
    EXPECT_THAT(Errors(log), SizeIs(1));
    const auto after = Open();
    EXPECT_EQ(after->GetInt("volume", 0), 2);
    EXPECT_EQ(after->GetString("name", ""), "ada");
}

// BEGIN IMMEDIATE takes the write lock at once. A plain BEGIN locks nothing until the SELECT
// reads, and then holds a shared lock that stops a rollback-journal writer from committing. With a
// write-ahead log a reader would not block the save, and the second case would fail.
INSTANTIATE_TEST_SUITE_P(
    Locks, SqlitePreferencesStoreLockedTest,
    ::testing::Values(LockCase{"AnotherWriter", "BEGIN IMMEDIATE"},
                      LockCase{"AnotherReader", "BEGIN; SELECT count(*) FROM preferences"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqlitePreferencesStoreTest, UnopenableFileKeepsValuesInMemoryAndSaysSo) {
    engine::LogCapture log;
    // SQLite creates a missing file but not a missing folder, so this open fails. That gives the
    // first error and the save gives the second, while the value is still served from memory.
    SqlitePreferencesStore store(folder.Path() / "missing" / "preferences.sqlite");
    EXPECT_THAT(Errors(log), SizeIs(1));

    store.SetInt("volume", 3);
    store.Save();
    EXPECT_EQ(store.GetInt("volume", 0), 3);
    EXPECT_THAT(Errors(log), SizeIs(2));
}

}  // namespace
}  // namespace voxtrench
