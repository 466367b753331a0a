/*
 * Keeps the preferences in memory and mirrors them to a SQLite file. The constructor opens the
 * file and loads every row into values_; getters read only that map, and setters change it and
 * note the key in staged_. Save writes the staged keys in one transaction and forgets them only
 * once it has committed. A file that opens but does not load is moved aside and replaced by an
 * empty one. Without an open file the object still works in memory, and Save logs an error.
 */
#include "backends/desktop/SqlitePreferencesStore.hpp"

#include <bit>
#include <ctime>
#include <limits>
#include <system_error>

#include "backends/desktop/DataFolder.hpp"
#include "backends/desktop/SqliteStatement.hpp"
#include "engine/Log.hpp"

namespace voxtrench {
namespace {

// The value column has no declared type, so SQLite stores integers and text as they were bound and
// ReadValue can compare storage with tag. The primary key is what the upsert's ON CONFLICT (key)
// relies on.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL)";
constexpr const char* kSelectAll = "SELECT key, type, value FROM preferences";
constexpr const char* kUpsert =
    "INSERT INTO preferences (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";

// These words are stored in the file. Changing one makes existing rows unreadable, and LoadRows
// then rejects the whole file.
constexpr std::string_view kIntTag = "int";
constexpr std::string_view kFloatTag = "float";
constexpr std::string_view kTextTag = "text";

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    // SQLite's buffer lasts only until the statement moves on, hence the copy. Taking the length
    // from SQLite keeps text with zero bytes whole.
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

// Anything but the exact storage a tag promises means the row was not written by this store.
std::optional<SqlitePreferencesStore::Value> ReadValue(sqlite3_stmt* statement) {
    const std::string tag = ColumnText(statement, 1);
    // Read before any ColumnText call on this column, because a conversion would make the reported
    // type meaningless.
    const int storage = sqlite3_column_type(statement, 2);
    if (tag == kTextTag && storage == SQLITE_TEXT) return ColumnText(statement, 2);
    if (storage != SQLITE_INTEGER) return std::nullopt;
    const sqlite3_int64 number = sqlite3_column_int64(statement, 2);
    if (tag == kIntTag && number >= std::numeric_limits<std::int32_t>::min() &&
        number <= std::numeric_limits<std::int32_t>::max()) {
        return static_cast<std::int32_t>(number);
    }
    // The pattern is an unsigned 32-bit number held in a 64-bit column: 1065353216 reads back as
    // 1.0f, and 3221225472, too large for an int32, as -2.0f.
    if (tag == kFloatTag && number >= 0 && number <= std::numeric_limits<std::uint32_t>::max()) {
        return std::bit_cast<float>(static_cast<std::uint32_t>(number));
    }
    return std::nullopt;
}

void BindText(sqlite3_stmt* statement, int parameter, std::string_view text) {
    // SQLITE_STATIC means SQLite keeps the pointer without copying, so the text must outlive the
    // step. WriteStaged meets this with strings in staged_ and values_ and with the constant tags.
    sqlite3_bind_text(statement, parameter, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

// Floats go in as their bit pattern: a REAL column would round-trip through double formatting
// rules we do not control, and the pattern keeps -0.0f and every last bit.
void BindTypedValue(sqlite3_stmt* statement, const SqlitePreferencesStore::Value& value) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        BindText(statement, 2, kIntTag);
        sqlite3_bind_int64(statement, 3, *number);
    } else if (const auto* real = std::get_if<float>(&value)) {
        BindText(statement, 2, kFloatTag);
        sqlite3_bind_int64(statement, 3, std::bit_cast<std::uint32_t>(*real));
    } else {
        BindText(statement, 2, kTextTag);
        BindText(statement, 3, std::get<std::string>(value));
    }
}

// Dated so the player or a bug report can tell when it happened; counted so an earlier bad file
// from the same second is never replaced.
std::filesystem::path AsidePath(const std::filesystem::path& path) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The stamp takes 9 + 8 + 1 + 6 = 24 characters and a terminator, which fits in 32.
    char stamp[32];
    std::strftime(stamp, sizeof stamp, ".corrupt-%Y%m%d-%H%M%S", &local);
    std::filesystem::path candidate = path;
    candidate += stamp;
    std::error_code error;
    // Names run stamp, stamp-2, stamp-3, each rebuilt from the path so that suffixes do not pile
    // up. An error from exists counts as "free" and ends the loop; the rename then reports the
    // trouble.
    for (int counter = 2; std::filesystem::exists(candidate, error); ++counter) {
        candidate = path;
        candidate += stamp + ("-" + std::to_string(counter));
    }
    return candidate;
}

}  // namespace

SqlitePreferencesStore::SqlitePreferencesStore(std::filesystem::path path) : path_(std::move(path)) {
    // A file that cannot be opened is left where it is; only one that opens and fails to load is
    // moved aside.
    if (!Open()) return;
    if (const auto problem = Load()) StartAfresh(*problem);
}

std::filesystem::path SqlitePreferencesStore::DefaultPath() { return DataFolder() / kFileName; }

// Returns null both for a missing key and for a value of another type, so GetInt on a stored float
// gives the fallback. The pointer leads into values_ and is for immediate use.
template <class T>
const T* SqlitePreferencesStore::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

// True whatever the stored type, so a typed getter may still return its fallback for this key.
bool SqlitePreferencesStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

std::int32_t SqlitePreferencesStore::GetInt(std::string_view key, std::int32_t fallback) const {
    const auto* value = Find<std::int32_t>(key);
    return value ? *value : fallback;
}

float SqlitePreferencesStore::GetFloat(std::string_view key, float fallback) const {
    const auto* value = Find<float>(key);
    return value ? *value : fallback;
}

std::string SqlitePreferencesStore::GetString(std::string_view key, std::string_view fallback) const {
    const auto* value = Find<std::string>(key);
    return value ? *value : std::string(fallback);
}

void SqlitePreferencesStore::SetInt(std::string_view key, std::int32_t value) { Stage(key, value); }

void SqlitePreferencesStore::SetFloat(std::string_view key, float value) { Stage(key, value); }

void SqlitePreferencesStore::SetString(std::string_view key, std::string_view value) {
    Stage(key, std::string(value));
}

// Replaces the value even when its type changes. Each staged key has its entry in values_, which
// WriteStaged depends on when it looks keys up without checking; a key set twice is saved with its
// latest value.
void SqlitePreferencesStore::Stage(std::string_view key, Value value) {
    values_.insert_or_assign(std::string(key), std::move(value));
    staged_.emplace(key);
}

void SqlitePreferencesStore::Save() {
    if (staged_.empty()) return;
    if (!db_) {
        engine::Log::Error("cannot save preferences to " + path_.string() + ": the file is not open");
        return;
    }
    if (Commit()) {
        staged_.clear();
        return;
    }
    // Read the reason before ROLLBACK replaces it; the staged values stay for the next Save.
    engine::Log::Error("cannot save preferences to " + path_.string() + ": " + LastError());
    // Without this a transaction left open by a failed write or COMMIT would make the next BEGIN
    // fail. If BEGIN itself failed there is nothing to roll back, and the error is ignored.
    sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
}

bool SqlitePreferencesStore::Open() {
    sqlite3* raw = nullptr;
    const int result = sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Owned before the result is checked, because SQLite usually returns a handle even on failure;
    // LastError reads the reason from it, and the reset below closes it.
    db_.reset(raw);
    if (result == SQLITE_OK) return true;
    engine::Log::Error("cannot open preferences file " + path_.string() + ": " + LastError());
    db_.reset();
    return false;
}

// Returns the problem, or nothing when all rows are in values_. SQLite may open a file that is no
// database without complaint, so such damage first shows here.
std::optional<std::string> SqlitePreferencesStore::Load() {
    // The full check, not the quick one: only it sees an index that no longer matches its rows,
    // and through such an index every save would land on the wrong key.
    SqliteStatement check(db_.get(), "PRAGMA integrity_check");
    if (!check.Ok() || sqlite3_step(check.Get()) != SQLITE_ROW) return LastError();
    // A sound file yields the single row "ok"; otherwise the first row describes the damage.
    if (const std::string verdict = ColumnText(check.Get(), 0); verdict != "ok") return verdict;
    if (sqlite3_exec(db_.get(), kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK) return LastError();
    // Preparing the write now catches a same-named table without a unique key at open, not at the
    // first Save.
    if (!SqliteStatement(db_.get(), kUpsert).Ok()) return LastError();
    return LoadRows();
}

std::optional<std::string> SqlitePreferencesStore::LoadRows() {
    SqliteStatement select(db_.get(), kSelectAll);
    if (!select.Ok()) return LastError();
    int result = SQLITE_ROW;
    while ((result = sqlite3_step(select.Get())) == SQLITE_ROW) {
        std::string key = ColumnText(select.Get(), 0);
        std::optional<Value> value = ReadValue(select.Get());
        // One bad row condemns the whole file. Rows already added are dropped by StartAfresh.
        if (!value) return "the value of '" + key + "' does not match its type";
        values_.emplace(std::move(key), std::move(*value));
    }
    return result == SQLITE_DONE ? std::nullopt : std::optional<std::string>(LastError());
}

void SqlitePreferencesStore::StartAfresh(const std::string& problem) {
    // Runs only from the constructor, before anything can be staged, so clearing the map leaves no
    // staged key without a value.
    values_.clear();
    // The file is closed before it is renamed, and the null handle marks the store as memory-only
    // if the steps below fail.
    db_.reset();
    // The problem may quote a key read from the damaged file, so it is escaped before it reaches
    // the log.
    const std::string what =
        "preferences file " + path_.string() + " is unreadable (" + engine::Log::Escape(problem) + ")";
    const std::optional<std::filesystem::path> aside = MoveAside();
    if (!aside) {
        engine::Log::Error(what + " and could not be moved aside; preferences will not be kept");
        return;
    }
    engine::Log::Error(what + "; moved it to " + aside->string() + " and started empty");
    // The old name is free after the move, so Open creates a new, empty file there.
    if (!Open()) return;
    if (const auto again = Load()) {
        engine::Log::Error("new preferences file " + path_.string() + " is unusable: " + engine::Log::Escape(*again));
        // No second move is tried: with the handle gone, the preferences last only for this run.
        db_.reset();
    }
}

std::optional<std::filesystem::path> SqlitePreferencesStore::MoveAside() const {
    const std::filesystem::path target = AsidePath(path_);
    std::error_code error;
    // The target differs from the source only by a suffix, so the rename stays within one folder
    // and copies no data.
    std::filesystem::rename(path_, target, error);
    return error ? std::nullopt : std::optional<std::filesystem::path>(target);
}

// IMMEDIATE takes the write lock at the start, so a lock held elsewhere shows up before any row is
// written. On failure the transaction is left to Save, which reads the error before rolling back.
bool SqlitePreferencesStore::Commit() {
    return sqlite3_exec(db_.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK && WriteStaged() &&
           sqlite3_exec(db_.get(), "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool SqlitePreferencesStore::WriteStaged() {
    // Finalised when this method returns, so no statement of it is still active when Commit runs
    // COMMIT.
    SqliteStatement upsert(db_.get(), kUpsert);
    if (!upsert.Ok()) return false;
    for (const std::string& key : staged_) {
        // A statement that has been stepped refuses new bindings until it is reset; on the first
        // pass the reset has no effect.
        sqlite3_reset(upsert.Get());
        BindText(upsert.Get(), 1, key);
        BindTypedValue(upsert.Get(), values_.find(key)->second);
        if (sqlite3_step(upsert.Get()) != SQLITE_DONE) return false;
    }
    return true;
}

std::string SqlitePreferencesStore::LastError() const {
    return db_ ? sqlite3_errmsg(db_.get()) : "the database could not be opened";
}

}  // namespace voxtrench
