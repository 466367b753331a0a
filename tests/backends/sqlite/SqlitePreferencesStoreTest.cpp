/*
 * Checks that the preferences store gives back exactly what was saved and copes with files it
 * cannot use. Values live in memory until Save or Update writes them, so the tests reopen the path
 * with a second store to see what really reached the disk. Three kinds of bad input are kept
 * apart: a corrupt file is moved aside and replaced, a single odd entry is skipped but left in
 * place, and a passing trouble leaves the file alone until a later update succeeds. A log capture
 * counts the messages, since each problem may be reported just once.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <unistd.h>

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

#include "backends/sqlite/SqlitePreferencesStore.hpp"
#include "engine/Log.hpp"
#include "support/FaultySqliteFiles.hpp"
#include "support/OtherProcess.hpp"
#include "support/TempFolder.hpp"

namespace voxtrench {
namespace {

using ::testing::HasSubstr;
using ::testing::SizeIs;

// A file that cannot be opened reads as an empty string, so callers that need real content check
// for that themselves.
std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Creates the file or replaces its whole content; with empty bytes it leaves a file of length
// zero. The stream closes at the end of the statement, so the file is complete when this returns.
void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Floats are compared by their bits because == finds -0.0 equal to 0.0 and a NaN unequal to
// itself.
std::uint32_t Bits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

// A second connection of our own, standing in for whatever else might touch the file.
class RawDatabase {
public:
    explicit RawDatabase(const std::filesystem::path& path) { sqlite3_open(path.c_str(), &db_); }
    ~RawDatabase() { sqlite3_close(db_); }
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    // Returns -1 when the query cannot run, for example because the table is missing, so that is
    // not mistaken for zero rows.
    int Count(const std::string& key) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db_, "SELECT count(*) FROM preferences WHERE key = ?1", -1, &statement, nullptr);
        sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        const int count = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
        sqlite3_finalize(statement);
        return count;
    }

    // ASSERT leaves only this function: after a failed statement the test is marked as failed but
    // carries on.
    void Exec(const std::string& sql) {
        ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
    }

private:
    sqlite3* db_ = nullptr;
};

std::vector<engine::LogCapture::Line> Errors(const engine::LogCapture& log) {
    std::vector<engine::LogCapture::Line> errors;
    for (const auto& line : log.Lines()) {
        if (line.level == engine::LogLevel::Error) errors.push_back(line);
    }
    return errors;
}

class SqlitePreferencesStoreTest : public ::testing::Test {
protected:
    // Every call builds a separate store on the same path, so what it returns knows only what is
    // in the file, not what another store still holds in memory.
    std::unique_ptr<SqlitePreferencesStore> Open() { return std::make_unique<SqlitePreferencesStore>(path); }
    int RowCount(const std::string& key) { return RawDatabase(path).Count(key); }

    // Finds files that were set aside by the start of their name and ignores the rest, because the
    // end of the name differs from file to file.
    std::vector<std::filesystem::path> AsideFiles() const {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            if (entry.path().filename().string().starts_with("preferences.sqlite.corrupt-")) {
                files.push_back(entry.path());
            }
        }
        return files;
    }

    testing::TempFolder folder;
    // Built from folder, so it has to be declared after it.
    std::filesystem::path path = folder.Path() / "preferences.sqlite";
};

TEST_F(SqlitePreferencesStoreTest, ValuesSurviveReopeningBitForBit) {
    const std::string hostile = "it's \"quoted\" '); DROP TABLE preferences; --";
    // Values that decimal text or a plain comparison could lose: a fraction that invites rounding,
    // a negative zero, the smallest denormal, an infinity, and a NaN with extra bits set.
    const std::vector<float> floats = {5999.999f, -0.0f, std::numeric_limits<float>::denorm_min(),
                                       -std::numeric_limits<float>::infinity(), std::bit_cast<float>(0x7fc12345u)};
    {
        auto store = Open();
        store->SetInt("min", std::numeric_limits<std::int32_t>::min());
        store->SetInt("max", std::numeric_limits<std::int32_t>::max());
        for (std::size_t i = 0; i < floats.size(); ++i)
            store->SetFloat("float" + std::to_string(i), floats[i]);
        store->SetString("hostile", hostile);
        // The same awkward text serves as a key too, since keys reach the database just as values
        // do.
        store->SetString(hostile, "key with quotes");
        store->SetString("unicode", "Grüße, 地雷 💣");
        store->SetString("empty", "");
        store->Save();
    }
    const auto store = Open();
    EXPECT_EQ(store->GetInt("min", 0), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(store->GetInt("max", 0), std::numeric_limits<std::int32_t>::max());
    for (std::size_t i = 0; i < floats.size(); ++i) {
        // The fallback of 1.0 is none of the stored values, so a key that went missing cannot pass
        // unnoticed.
        EXPECT_EQ(Bits(store->GetFloat("float" + std::to_string(i), 1.0f)), Bits(floats[i])) << "float " << i;
    }
    EXPECT_EQ(store->GetString("hostile", ""), hostile);
    EXPECT_EQ(store->GetString(hostile, ""), "key with quotes");
    EXPECT_EQ(store->GetString("unicode", ""), "Grüße, 地雷 💣");
    EXPECT_TRUE(store->HasKey("empty"));
    // An empty text counts as a stored value: the fallback may appear only when the key is absent.
    EXPECT_EQ(store->GetString("empty", "fallback"), "");
}

TEST_F(SqlitePreferencesStoreTest, WritesAreReadableAtOnceButDurableOnlyAfterSave) {
    auto writer = Open();
    writer->SetInt("volume", 7);
    writer->SetString("name", "ada");

    EXPECT_EQ(writer->GetInt("volume", 0), 7);
    EXPECT_EQ(writer->GetString("name", ""), "ada");
    // A second store reads the file while the writer still holds its changes in memory, so it must
    // not see them yet.
    EXPECT_FALSE(Open()->HasKey("volume"));
    EXPECT_FALSE(Open()->HasKey("name"));

    writer->Save();
    const auto reader = Open();
    EXPECT_EQ(reader->GetInt("volume", 0), 7);
    EXPECT_EQ(reader->GetString("name", ""), "ada");
}

TEST_F(SqlitePreferencesStoreTest, OverwritingAKeyReplacesItsType) {
    auto store = Open();
    store->SetInt("level", 3);
    store->Save();
    store->SetString("level", "hard");
    store->Save();
    store = Open();
    // The stored type is part of the answer: reading a text as an int gives the fallback, not a
    // converted or left-over number.
    EXPECT_EQ(store->GetInt("level", -1), -1);
    EXPECT_EQ(store->GetString("level", ""), "hard");

    store->SetFloat("level", 2.5f);
    store->Save();
    store = Open();
    EXPECT_EQ(store->GetString("level", "none"), "none");
    EXPECT_EQ(store->GetFloat("level", 0.0f), 2.5f);
}

// A starting state that counts as new rather than damaged. prepare is given the path before any
// store has opened it.
struct FreshStartCase {
    const char* name;
    std::function<void(const std::filesystem::path&)> prepare;
};

void PrintTo(const FreshStartCase& scenario, std::ostream* out) {
    *out << scenario.name;
}

class SqlitePreferencesStoreFreshStartTest : public SqlitePreferencesStoreTest,
                                             public ::testing::WithParamInterface<FreshStartCase> {};

TEST_P(SqlitePreferencesStoreFreshStartTest, StartsEmptyWithoutComplaintAndKeepsWhatIsSaved) {
    GetParam().prepare(path);
    // Capturing starts after the preparation, so it holds only what the stores under test say.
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
                                         // A sound database that merely lacks the preferences
                                         // table is used as it is: the table is added and the file
                                         // stays where it was.
                                         RawDatabase(path).Exec("CREATE TABLE other (x INTEGER)");
                                     }}),
    [](const auto& info) { return std::string(info.param.name); });

// The prepared files all mention volume in some form, so finding that key afterwards would mean
// the store had used damaged content.
struct CorruptFileCase {
    const char* name;
    std::function<void(const std::filesystem::path&)> prepare;
};

// Two hundred texts of 100 characters make about 20,000 bytes, enough to spread the database over
// several pages. The closing Save matters, because otherwise nothing would reach the file.
void WriteManyTexts(const std::filesystem::path& path) {
    SqlitePreferencesStore store(path);
    store.SetInt("volume", 9);
    for (int i = 0; i < 200; ++i)
        store.SetString("text" + std::to_string(i), std::string(100, 'x'));
    store.Save();
}

void PrintTo(const CorruptFileCase& scenario, std::ostream* out) {
    *out << scenario.name;
}

class SqlitePreferencesStoreCorruptTest : public SqlitePreferencesStoreTest,
                                          public ::testing::WithParamInterface<CorruptFileCase> {};

TEST_P(SqlitePreferencesStoreCorruptTest, MovesTheFileAsideIntactAndStartsEmpty) {
    GetParam().prepare(path);
    // Taken before the store sees the file, to prove later that the copy set aside is unchanged.
    const std::string original = ReadBytes(path);
    ASSERT_FALSE(original.empty());

    engine::LogCapture log;
    {
        auto store = Open();
        EXPECT_FALSE(store->HasKey("volume"));
        store->SetInt("volume", 5);
        store->Save();
    }
    // Reopened before the files are counted: if the replacement were itself judged corrupt, a
    // second file would be set aside and the count of one would fail.
    const auto reopened = Open();

    const auto aside = AsideFiles();
    ASSERT_THAT(aside, SizeIs(1));
    EXPECT_EQ(ReadBytes(aside[0]), original);
    const auto errors = Errors(log);
    ASSERT_THAT(errors, SizeIs(1));
    // The message has to name the new location, or the player could not find the old file again.
    EXPECT_THAT(errors[0].text, HasSubstr(aside[0].string()));
    EXPECT_EQ(reopened->GetInt("volume", 0), 5);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SqlitePreferencesStoreCorruptTest,
    ::testing::Values(CorruptFileCase{"Garbage",
                                      [](const std::filesystem::path& path) {
                                          // Does not begin with the header that SQLite database
                                          // files start with, so it cannot be opened as a database
                                          // at all.
                                          WriteBytes(path, std::string(3000, '\x5a') + "volume int 9");
                                      }},
                      CorruptFileCase{"TruncatedDatabase",
                                      [](const std::filesystem::path& path) {
                                          WriteManyTexts(path);
                                          const std::string whole = ReadBytes(path);
                                          ASSERT_GT(whole.size(), 8192u);
                                          // The header still describes the size of the whole
                                          // database, so the half that is left contradicts it.
                                          WriteBytes(path, whole.substr(0, whole.size() / 2));
                                      }},
                      CorruptFileCase{"TableWithOtherColumns",
                                      [](const std::filesystem::path& path) {
                                          RawDatabase db(path);
                                          db.Exec("CREATE TABLE preferences (name TEXT, amount REAL)");
                                          db.Exec("INSERT INTO preferences VALUES ('volume', 9.0)");
                                      }},
                      CorruptFileCase{"TableWithoutUniqueKey",
                                      [](const std::filesystem::path& path) {
                                          RawDatabase db(path);
                                          // The columns have the right names, but nothing stops
                                          // two rows from sharing a key, so saving a value could
                                          // not count on replacing the earlier one.
                                          db.Exec("CREATE TABLE preferences (key TEXT, type TEXT, value)");
                                          db.Exec("INSERT INTO preferences VALUES ('volume', 'int', 9)");
                                      }},
                      CorruptFileCase{"UnknownFileFormat",
                                      [](const std::filesystem::path& path) {
                                          // The header's read and write versions past any SQLite knows.
                                          WriteManyTexts(path);
                                          std::string bytes = ReadBytes(path);
                                          bytes[18] = bytes[19] = 3;
                                          WriteBytes(path, bytes);
                                      }},
                      CorruptFileCase{"FormatOnlyANewerSQLiteWrites",
                                      [](const std::filesystem::path& path) {
                                          // Readable, but SQLite opens it read-only for good: no save
                                          // would ever land.
                                          WriteManyTexts(path);
                                          std::string bytes = ReadBytes(path);
                                          // Byte 18 is the write version alone. Byte 19, the read
                                          // version, stays as it was, which is why the file can
                                          // still be read.
                                          bytes[18] = 3;
                                          WriteBytes(path, bytes);
                                      }},
                      CorruptFileCase{"KeyNoLongerMatchingItsIndex",
                                      [](const std::filesystem::path& path) {
                                          // A flipped bit in a row's key, while the index still holds the old one: a
                                          // save would then overwrite that row and leave the key it meant unset.
                                          WriteManyTexts(path);
                                          std::string bytes = ReadBytes(path);
                                          // In the row the key is directly followed by its type,
                                          // giving "volumeint", whereas the index holds the key
                                          // without the type. Searching for both together
                                          // therefore finds the row and not the index entry.
                                          const auto row = bytes.find("volumeint");
                                          ASSERT_NE(row, std::string::npos);
                                          // Offset 5 is the last letter of the key: the row now
                                          // says volumf while the index still says volume.
                                          bytes[row + 5] = 'f';
                                          WriteBytes(path, bytes);
                                      }}),
    [](const auto& info) { return std::string(info.param.name); });

// One flipped bit turns a text of the schema into bytes: SQLite still finds the table by it, and
// the integrity check does not mind, so the store must find it too or it would save over it.
TEST_F(SqlitePreferencesStoreTest, ATableWhoseSchemaKeepsItsTypeAsBytesIsRead) {
    {
        auto store = Open();
        store->SetInt("volume", 9);
        store->Save();
    }
    {
        RawDatabase db(path);
        // The setting belongs to the connection, so the update of the schema has to go through the
        // same db object.
        db.Exec("PRAGMA writable_schema = ON");
        db.Exec(
            "UPDATE sqlite_master SET type = CAST('table' AS BLOB), name = CAST('preferences' AS BLOB) "
            "WHERE name = 'preferences'");
    }
    engine::LogCapture log;
    auto store = Open();
    EXPECT_EQ(store->GetInt("volume", 0), 9);
    // Saving a second key shows that the store writes into the existing table and does not start a
    // new one beside it.
    store->SetInt("other", 1);
    store->Save();
    EXPECT_EQ(Open()->GetInt("volume", 0), 9);
    // Here even a warning would be wrong, so all lines are counted and not just the errors.
    EXPECT_THAT(log.Lines(), SizeIs(0));
}

TEST_F(SqlitePreferencesStoreTest, BadFilesInTheSameSecondAreBothKept) {
    const std::set<std::string> originals = {"first bad file", "second bad file", "third bad file"};
    engine::LogCapture log;
    for (const std::string& bytes : originals) {
        WriteBytes(path, bytes);
        // The store is dropped at once; building it is enough to move the bad file aside and free
        // the path for the next round.
        Open();
    }

    // The contents are compared as a set because a directory is listed in no fixed order. Had one
    // file replaced another under the same name, one of the three texts would be missing.
    std::set<std::string> kept;
    for (const auto& file : AsideFiles())
        kept.insert(ReadBytes(file));
    EXPECT_EQ(kept, originals);
    EXPECT_THAT(Errors(log), SizeIs(originals.size()));
}

// The statement adds one row with the key 'odd' to a file that is otherwise sound.
struct SkippedEntryCase {
    const char* name;
    const char* sql;
};

void PrintTo(const SkippedEntryCase& scenario, std::ostream* out) {
    *out << scenario.name;
}

class SqlitePreferencesStoreSkippedEntryTest : public SqlitePreferencesStoreTest,
                                               public ::testing::WithParamInterface<SkippedEntryCase> {};

TEST_P(SqlitePreferencesStoreSkippedEntryTest, IsSkippedSaidOnceAndLeftWhileTheRestIsKept) {
    {
        auto store = Open();
        store->SetInt("volume", 9);
        store->SetFloat("best", 12.5f);
        store->SetString("name", "ada");
        store->Save();
    }
    // Runs after the store has closed, so the odd row is already there when the next store loads
    // the file.
    RawDatabase(path).Exec(GetParam().sql);
    engine::LogCapture log;
    auto store = Open();
    EXPECT_FALSE(store->HasKey("odd"));
    EXPECT_EQ(store->GetInt("volume", 0), 9);
    EXPECT_EQ(store->GetFloat("best", 0.0f), 12.5f);
    EXPECT_EQ(store->GetString("name", ""), "ada");
    ASSERT_THAT(log.Lines(), SizeIs(1));
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
    EXPECT_THAT(log.Lines()[0].text, HasSubstr("1 entries of a type this game does not keep were skipped"));
    EXPECT_THAT(AsideFiles(), SizeIs(0));

    store->SetInt("volume", 10);
    store->Save();
    EXPECT_THAT(log.Lines(), SizeIs(1)) << "said once, not at every save";
    EXPECT_EQ(Open()->GetInt("volume", 0), 10);
    // Saving must touch only the keys the store knows. Clearing the table and writing it afresh
    // would lose this row.
    EXPECT_EQ(RowCount("odd"), 1) << "left in the file as it was";
}

// The number 4294967296 is 2 to the power of 32, one more than 32 bits can hold, so it fits
// neither an int nor the bits of a float. The other cases pair a type with a value of the wrong
// storage class, or name a type the store does not have.
INSTANTIATE_TEST_SUITE_P(
    Entries, SqlitePreferencesStoreSkippedEntryTest,
    ::testing::Values(
        SkippedEntryCase{"FloatStoredAsReal", "INSERT INTO preferences VALUES ('odd', 'float', 12.5)"},
        SkippedEntryCase{"CountHoldingText", "INSERT INTO preferences VALUES ('odd', 'int', 'nine')"},
        SkippedEntryCase{"CountBeyondItsType", "INSERT INTO preferences VALUES ('odd', 'int', 4294967296)"},
        SkippedEntryCase{"FloatBeyondItsBits", "INSERT INTO preferences VALUES ('odd', 'float', 4294967296)"},
        SkippedEntryCase{"TextAsBytes", "INSERT INTO preferences VALUES ('odd', 'text', x'00ff')"},
        SkippedEntryCase{"UnknownType", "INSERT INTO preferences VALUES ('odd', 'colour', 3)"}),
    [](const auto& info) { return std::string(info.param.name); });

// Troubles that pass: each is put in place on a file holding volume 1, and ended by what it
// returns. `readable` says whether the stored values can be read while it lasts.
struct PassingTroubleCase {
    const char* name;
    // begin starts the trouble and returns the function that ends it, so whatever has to stay
    // alive in between can be captured there.
    std::function<std::function<void()>(const std::filesystem::path&, testing::FaultySqliteFiles&)> begin;
    bool readable;
};

void PrintTo(const PassingTroubleCase& scenario, std::ostream* out) {
    *out << scenario.name;
}

class SqlitePreferencesStorePassingTroubleTest : public SqlitePreferencesStoreTest,
                                                 public ::testing::WithParamInterface<PassingTroubleCase> {};

// Reads and writes through the store it is given, so the result depends on what that store holds
// at the time: a missing volume counts as 0 and becomes 1.
void AddOneToVolume(PreferencesStore& store) {
    store.SetInt("volume", store.GetInt("volume", 0) + 1);
}

TEST_P(SqlitePreferencesStorePassingTroubleTest, LeavesTheFileSaysWhyOnceAndSavesWhenItPasses) {
    {
        auto store = Open();
        store->SetInt("volume", 1);
        store->SetString("name", "ada");
        store->Save();
    }
    const std::string bytes = ReadBytes(path);
    // Declared before the store under test, so it is still there when that store closes its file.
    testing::FaultySqliteFiles faults;
    engine::LogCapture log;
    std::function<void()> end = GetParam().begin(path, faults);
    auto store = Open();
    // If the file cannot be read the store holds nothing, and the fallback of 0 appears instead of
    // the stored 1.
    EXPECT_EQ(store->GetInt("volume", 0), GetParam().readable ? 1 : 0);
    EXPECT_FALSE(store->Update(AddOneToVolume));
    EXPECT_FALSE(store->Update(AddOneToVolume));
    EXPECT_EQ(store->GetInt("volume", 0), GetParam().readable ? 1 : 0) << "a failed change is not kept";
    // One line covers the opening and both failed updates together.
    EXPECT_THAT(Errors(log), SizeIs(1)) << "said once";
    end();

    // Compared once the trouble is over: neither opening the store nor the failed updates may have
    // altered the database file.
    EXPECT_EQ(ReadBytes(path), bytes);
    EXPECT_THAT(AsideFiles(), SizeIs(0));
    EXPECT_TRUE(store->Update(AddOneToVolume));
    // The stored 1 plus one successful update. Replaying the two failed updates would give 4, and
    // building on the unread 0 would give 1.
    EXPECT_EQ(store->GetInt("volume", 0), 2) << "the stored value with the change";
    const auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("volume", 0), 2);
    EXPECT_EQ(reopened->GetString("name", ""), "ada");
}

// Starts another process that runs the SQL and keeps the file in that state. The shared pointer
// keeps it alive after this function returns, and makes the lambda copyable, as std::function
// requires.
std::function<void()> Holding(const std::filesystem::path& path, const std::string& sql) {
    auto other = std::make_shared<testing::OtherProcess>(path, sql);
    EXPECT_TRUE(other->Ran()) << sql;
    return [other] { other->Release(); };
}

// Root writes any file whatever its mode, so for root the file is also made immutable.
void SetImmutable(const std::filesystem::path& file, bool immutable) {
    if (geteuid() != 0) return;
    const int fd = open(file.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    // The current flags are read first so that only the immutable one changes and the others are
    // written back as they were.
    int flags = 0;
    EXPECT_EQ(ioctl(fd, FS_IOC_GETFLAGS, &flags), 0);
    flags = immutable ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    EXPECT_EQ(ioctl(fd, FS_IOC_SETFLAGS, &flags), 0);
    close(fd);
}

std::function<void()> ReadOnly(const std::vector<std::filesystem::path>& files) {
    using std::filesystem::perms;
    for (const auto& file : files) {
        // The mode has to change before the file becomes immutable, because an immutable file
        // refuses a new mode. The function returned below undoes the two steps in the opposite
        // order for the same reason.
        std::filesystem::permissions(file, perms::owner_read | perms::group_read | perms::others_read);
        SetImmutable(file, true);
    }
    // The list is captured by value, since callers pass a temporary that is gone by the time the
    // lambda runs.
    return [files] {
        for (const auto& file : files) {
            SetImmutable(file, false);
            std::filesystem::permissions(file, perms::owner_read | perms::owner_write);
        }
    };
}

INSTANTIATE_TEST_SUITE_P(
    Troubles, SqlitePreferencesStorePassingTroubleTest,
    ::testing::Values(PassingTroubleCase{"AnotherCopySaving",
                                         [](const std::filesystem::path& path, testing::FaultySqliteFiles&) {
                                             // The transaction is left open, so it blocks other
                                             // writers while readers still see the committed 1.
                                             // The 5 is never committed and must not turn up
                                             // later.
                                             return Holding(path, "BEGIN IMMEDIATE; UPDATE preferences SET value = 5");
                                         },
                                         true},
                      PassingTroubleCase{"AnotherProcessHoldingItAlone",
                                         [](const std::filesystem::path& path, testing::FaultySqliteFiles&) {
                                             // Exclusive locking mode keeps the lock after COMMIT,
                                             // which shuts out readers as well. Setting the value
                                             // to itself leaves the content unchanged.
                                             return Holding(
                                                 path,
                                                 "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE preferences "
                                                 "SET value = value WHERE key = 'volume'; COMMIT");
                                         },
                                         false},
                      PassingTroubleCase{"ReadOnlyFile",
                                         [](const std::filesystem::path& path, testing::FaultySqliteFiles&) {
                                             return ReadOnly({path});
                                         },
                                         true},
                      PassingTroubleCase{"ReadOnlyFileWithALeftoverLog",
                                         [](const std::filesystem::path& path, testing::FaultySqliteFiles&) {
                                             // A process killed after its save leaves the save in the log.
                                             EXPECT_TRUE(testing::OtherProcess(path,
                                                                               "UPDATE preferences SET value = value "
                                                                               "WHERE key = 'volume'")
                                                             .Ran());
                                             std::filesystem::path log = path;
                                             // SQLite names the write-ahead log by adding "-wal"
                                             // to the full file name; += appends without a path
                                             // separator, which /= would insert.
                                             log += "-wal";
                                             // Makes sure the leftover log is really there, or
                                             // this case would only repeat the one before it.
                                             EXPECT_TRUE(std::filesystem::exists(log));
                                             return ReadOnly({path, log});
                                         },
                                         true},
                      PassingTroubleCase{"FullDisk",
                                         [](const std::filesystem::path&, testing::FaultySqliteFiles& faults) {
                                             // Only writing fails, so the stored values can still
                                             // be read. The lambda refers to the test's own faults
                                             // object, which outlives it.
                                             faults.writeError = SQLITE_FULL;
                                             return [&faults] { faults.writeError.reset(); };
                                         },
                                         true},
                      PassingTroubleCase{"FailingDisk",
                                         [](const std::filesystem::path&, testing::FaultySqliteFiles& faults) {
                                             // With reads failing too, the store cannot even load
                                             // the stored volume, hence the false below.
                                             faults.readError = SQLITE_IOERR_READ;
                                             faults.writeError = SQLITE_IOERR_WRITE;
                                             return [&faults] {
                                                 faults.readError.reset();
                                                 faults.writeError.reset();
                                             };
                                         },
                                         false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqlitePreferencesStoreTest, AFreshFileOnAFullDiskIsLeftAndSavedOnceThereIsRoom) {
    testing::FaultySqliteFiles faults;
    // Set before the store opens, so not even a new, empty database can be written at first.
    faults.writeError = SQLITE_FULL;
    engine::LogCapture log;
    auto store = Open();
    EXPECT_FALSE(store->Update(AddOneToVolume));
    EXPECT_THAT(Errors(log), SizeIs(1));
    faults.writeError.reset();
    EXPECT_TRUE(store->Update(AddOneToVolume));
    EXPECT_THAT(AsideFiles(), SizeIs(0));
    // The value is 1 and not 2: the update that failed earlier was dropped, not held back and
    // added later.
    EXPECT_EQ(Open()->GetInt("volume", 0), 1);
}

TEST_F(SqlitePreferencesStoreTest, UpdatesOfTwoCopiesOnOneFileAreBothKept) {
    auto first = Open();
    auto second = Open();
    // Not saved here: it waits in second's memory and goes to the file with that store's next
    // update, where first then picks it up.
    second->SetString("name", "ada");
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(first->Update(AddOneToVolume));
        ASSERT_TRUE(second->Update(AddOneToVolume));
    }
    // The updates take turns on one number: first writes 1, 3 and 5, second writes 2, 4 and 6.
    // Each update has to read the file anew, or both copies would end at 3.
    EXPECT_EQ(first->GetInt("volume", 0), 5) << "what it read at its last update";
    EXPECT_EQ(second->GetInt("volume", 0), 6);
    EXPECT_EQ(first->GetString("name", ""), "ada");
    EXPECT_EQ(Open()->GetInt("volume", 0), 6);
}

TEST_F(SqlitePreferencesStoreTest, UnopenableFileKeepsValuesInMemoryAndSaysSoOnce) {
    engine::LogCapture log;
    SqlitePreferencesStore store(folder.Path() / "missing" / "preferences.sqlite");
    // The error comes from opening the file, before anything has been set or saved.
    EXPECT_THAT(Errors(log), SizeIs(1));

    store.SetInt("volume", 3);
    store.Save();
    EXPECT_EQ(store.GetInt("volume", 0), 3);
    // The failed Save adds no second message, and the value stays in memory for a later attempt.
    EXPECT_THAT(Errors(log), SizeIs(1));

    std::filesystem::create_directory(folder.Path() / "missing");
    // The store must try to open the file again on each save, as nothing tells it that the folder
    // now exists.
    store.Save();
    EXPECT_EQ(SqlitePreferencesStore(folder.Path() / "missing" / "preferences.sqlite").GetInt("volume", 0), 3)
        << "the folder came back, and the next save reached it";
}

}  // namespace
}  // namespace voxtrench
