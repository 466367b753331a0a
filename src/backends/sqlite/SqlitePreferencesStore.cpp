#include "backends/sqlite/SqlitePreferencesStore.hpp"

#include <unistd.h>

#include <bit>
#include <ctime>
#include <limits>
#include <system_error>

#include "backends/sqlite/DataFolder.hpp"
#include "backends/sqlite/SqliteStatement.hpp"
#include "engine/Log.hpp"

namespace voxtrench {
namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL)";
constexpr const char* kSelectAll = "SELECT key, type, value FROM preferences";
constexpr const char* kUpsert =
    "INSERT INTO preferences (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";

constexpr std::string_view kIntTag = "int";
constexpr std::string_view kFloatTag = "float";
constexpr std::string_view kTextTag = "text";

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

// Anything but the exact storage a tag promises means the row was not written by this store.
std::optional<SqlitePreferencesStore::Value> ReadValue(sqlite3_stmt* statement) {
    const std::string tag = ColumnText(statement, 1);
    const int storage = sqlite3_column_type(statement, 2);
    if (tag == kTextTag && storage == SQLITE_TEXT) return ColumnText(statement, 2);
    if (storage != SQLITE_INTEGER) return std::nullopt;
    const sqlite3_int64 number = sqlite3_column_int64(statement, 2);
    if (tag == kIntTag && number >= std::numeric_limits<std::int32_t>::min() &&
        number <= std::numeric_limits<std::int32_t>::max()) {
        return static_cast<std::int32_t>(number);
    }
    if (tag == kFloatTag && number >= 0 && number <= std::numeric_limits<std::uint32_t>::max()) {
        return std::bit_cast<float>(static_cast<std::uint32_t>(number));
    }
    return std::nullopt;
}

void BindText(sqlite3_stmt* statement, int parameter, std::string_view text) {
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
    char stamp[32];
    std::strftime(stamp, sizeof stamp, ".corrupt-%Y%m%d-%H%M%S", &local);
    std::filesystem::path candidate = path;
    candidate += stamp;
    std::error_code error;
    for (int counter = 2; std::filesystem::exists(candidate, error); ++counter) {
        candidate = path;
        candidate += stamp + ("-" + std::to_string(counter));
    }
    return candidate;
}

}  // namespace

SqlitePreferencesStore::SqlitePreferencesStore(std::filesystem::path path) : path_(std::move(path)) {
    std::optional<Problem> passing;
    if (Ready([&passing](const Problem& problem) { passing = problem; })) {
        if (ReadRows()) return;
        passing = ProblemOf(file_->LastError());
        if (passing->noStore) {
            StartAfresh(*passing);
            return;
        }
        Close();
    }
    // Nothing is lost while the stored values can be read: the first save says it failed.
    if (!passing || (passing->sharedMemory && ReadAlone())) return;
    ReportPassing(*passing);
}

std::filesystem::path SqlitePreferencesStore::DefaultPath() {
    return DataFolder() / kFileName;
}

template <class T>
const T* SqlitePreferencesStore::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

std::optional<PreferencesStore::Type> SqlitePreferencesStore::TypeOf(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return static_cast<Type>(it->second.index());
}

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

void SqlitePreferencesStore::SetInt(std::string_view key, std::int32_t value) {
    Stage(key, value);
}

void SqlitePreferencesStore::SetFloat(std::string_view key, float value) {
    Stage(key, value);
}

void SqlitePreferencesStore::SetString(std::string_view key, std::string_view value) {
    Stage(key, std::string(value));
}

void SqlitePreferencesStore::Stage(std::string_view key, Value value) {
    values_.insert_or_assign(std::string(key), std::move(value));
    staged_.emplace(key);
}

void SqlitePreferencesStore::Save() {
    if (!staged_.empty()) Update([](PreferencesStore&) {});
}

bool SqlitePreferencesStore::Update(const std::function<void(PreferencesStore&)>& change) {
    if (!Ready([this](const Problem& problem) { ReportUnsaved(problem.text); })) return false;
    auto values = values_;
    auto staged = staged_;
    if (Commit(change)) {
        staged_.clear();
        reported_.clear();
        return true;
    }
    // Read the reason before ROLLBACK replaces it.
    ReportUnsaved(file_->LastError());
    file_->Exec("ROLLBACK");
    Close();
    values_ = std::move(values);
    staged_ = std::move(staged);
    return false;
}

bool SqlitePreferencesStore::Ready(const std::function<void(const Problem&)>& passing) {
    if (!file_) {
        file_.emplace(path_);
        if (!file_->Ok()) {
            Report("cannot open preferences file " + path_.string() + ": " + file_->LastError(), file_->LastError());
            file_.reset();
            return false;
        }
    }
    if (checked_) return true;
    const std::optional<Problem> problem = Check();
    if (!problem) return checked_ = true;
    if (problem->noStore) {
        StartAfresh(*problem);
        return checked_;
    }
    Close();
    passing(*problem);
    return false;
}

std::optional<SqlitePreferencesStore::Problem> SqlitePreferencesStore::ProblemOf(std::string text) const {
    return Problem{std::move(text), file_->LastErrorIsDamage(), file_->LastErrorIsSharedMemory()};
}

std::optional<SqlitePreferencesStore::Problem> SqlitePreferencesStore::Check() const {
    sqlite3* db = file_->Get();
    // The full check, not the quick one: only it sees an index that no longer matches its rows,
    // and through such an index every save would land on the wrong key.
    SqliteStatement check(db, "PRAGMA integrity_check");
    if (!check.Ok() || sqlite3_step(check.Get()) != SQLITE_ROW) {
        // A plain error here is a file no version of the store could read, such as one whose
        // header names a format SQLite does not know.
        const bool unknown = (sqlite3_extended_errcode(db) & 0xff) == SQLITE_ERROR;
        return Problem{file_->LastError(), unknown || file_->LastErrorIsDamage(), file_->LastErrorIsSharedMemory()};
    }
    if (const std::string verdict = ColumnText(check.Get(), 0); verdict != "ok") return Problem{verdict, true};
    // A header asking for a newer writer than this SQLite opens a file we may write read-only, for
    // good; a file the user may not write is a trouble of its own, left alone and tried again.
    if (sqlite3_db_readonly(db, "main") == 1 && ::access(path_.c_str(), W_OK) == 0) {
        return Problem{"a file format this SQLite can read but not write", true};
    }
    const std::optional<bool> exists = TableExists();
    if (!exists) return ProblemOf(file_->LastError());
    if (!*exists) return std::nullopt;
    // Preparing the read and the write now catches a same-named table of another layout at
    // open, not at the first save; only a failure of the file itself passes in time.
    for (const char* sql : {kSelectAll, kUpsert}) {
        if (SqliteStatement(db, sql).Ok()) continue;
        const bool layout = (sqlite3_extended_errcode(db) & 0xff) == SQLITE_ERROR;
        return Problem{file_->LastError(), layout || file_->LastErrorIsDamage()};
    }
    return std::nullopt;
}

std::optional<bool> SqlitePreferencesStore::TableExists() const {
    // As SQLite finds it: whatever the case of the name and the storage class of the schema's texts.
    SqliteStatement find(file_->Get(),
                         "SELECT 1 FROM sqlite_master WHERE CAST(type AS TEXT) = 'table' AND "
                         "CAST(name AS TEXT) = 'preferences' COLLATE NOCASE");
    if (!find.Ok()) return std::nullopt;
    const int result = sqlite3_step(find.Get());
    if (result == SQLITE_ROW) return true;
    if (result == SQLITE_DONE) return false;
    return std::nullopt;
}

bool SqlitePreferencesStore::ReadRows() {
    std::map<std::string, Value, std::less<>> rows;
    for (const std::string& key : staged_)
        rows.emplace(key, values_.find(key)->second);
    const std::optional<bool> exists = TableExists();
    if (!exists) return false;
    int skipped = 0;
    if (*exists) {
        SqliteStatement select(file_->Get(), kSelectAll);
        if (!select.Ok()) return false;
        int result = SQLITE_ROW;
        while ((result = sqlite3_step(select.Get())) == SQLITE_ROW) {
            std::optional<Value> value = ReadValue(select.Get());
            skipped += !value;
            if (value) rows.emplace(ColumnText(select.Get(), 0), std::move(*value));
        }
        if (result != SQLITE_DONE) return false;
    }
    // Said once: the entries stay in the file, and the next reads skip them again.
    if (skipped > 0 && !rowsRead_) {
        engine::Log::PlayerWarning("preferences file " + path_.string() + ": " + std::to_string(skipped) +
                                   " entries of a type this game does not keep were skipped and left as they are");
    }
    rowsRead_ = true;
    values_ = std::move(rows);
    return true;
}

bool SqlitePreferencesStore::ReadAlone() {
    file_.emplace(path_, SqliteFile::Sharing::Alone);
    const bool read = file_->Ok() && ReadRows();
    Close();
    return read;
}

void SqlitePreferencesStore::StartAfresh(const Problem& problem) {
    std::erase_if(values_, [this](const auto& entry) { return !staged_.contains(entry.first); });
    file_.reset();
    const std::string what =
        "preferences file " + path_.string() + " is no store (" + engine::Log::Escape(problem.text) + ")";
    const std::optional<std::filesystem::path> aside = MoveAside();
    if (!aside) {
        Report(what + " and could not be moved aside; preferences will not be kept", problem.text);
        return;
    }
    engine::Log::PlayerError(what + "; moved it to " + aside->string() + " and started empty");
    file_.emplace(path_);
    if (const auto again = file_->Ok() ? Check() : ProblemOf(file_->LastError())) {
        Report("new preferences file " + path_.string() + " is unusable: " + engine::Log::Escape(again->text),
               again->text);
        file_.reset();
        return;
    }
    checked_ = true;
}

// The file's logs go with it: left behind, they would be played into the fresh file.
std::optional<std::filesystem::path> SqlitePreferencesStore::MoveAside() const {
    const std::filesystem::path target = AsidePath(path_);
    std::error_code error;
    std::filesystem::rename(path_, target, error);
    if (error) return std::nullopt;
    for (const char* log : {"-wal", "-journal"}) {
        std::filesystem::path from = path_;
        std::filesystem::path to = target;
        from += log;
        to += log;
        if (std::filesystem::exists(from, error)) std::filesystem::rename(from, to, error);
    }
    std::filesystem::path shared = path_;
    shared += "-shm";
    std::filesystem::remove(shared, error);
    return target;
}

bool SqlitePreferencesStore::Commit(const std::function<void(PreferencesStore&)>& change) {
    file_->UseWriteAheadLog();
    if (!file_->Exec("BEGIN IMMEDIATE") || !file_->Exec(kCreateTable) || !ReadRows()) return false;
    change(*this);
    return WriteStaged() && file_->Exec("COMMIT");
}

bool SqlitePreferencesStore::WriteStaged() {
    SqliteStatement upsert(file_->Get(), kUpsert);
    if (!upsert.Ok()) return false;
    for (const std::string& key : staged_) {
        sqlite3_reset(upsert.Get());
        BindText(upsert.Get(), 1, key);
        BindTypedValue(upsert.Get(), values_.find(key)->second);
        if (sqlite3_step(upsert.Get()) != SQLITE_DONE) return false;
    }
    return true;
}

// A connection that met a passing trouble may keep it (one opened read-only stays so), so the
// next try opens the file anew.
void SqlitePreferencesStore::Close() {
    file_.reset();
    checked_ = false;
}

void SqlitePreferencesStore::ReportPassing(const Problem& problem) {
    Report("cannot read preferences file " + path_.string() + " for now (" + problem.text +
               "); it is left as it is and read again at the next save",
           problem.text);
}

void SqlitePreferencesStore::ReportUnsaved(const std::string& cause) {
    Report("cannot save preferences to " + path_.string() + ": " + cause, cause);
}

void SqlitePreferencesStore::Report(const std::string& text, const std::string& cause) {
    if (cause == reported_) return;
    engine::Log::PlayerError(text);
    reported_ = cause;
}

}  // namespace voxtrench
