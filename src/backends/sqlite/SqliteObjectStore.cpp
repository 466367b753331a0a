#include "backends/sqlite/SqliteObjectStore.hpp"

#include <nlohmann/json.hpp>

#include "backends/sqlite/DataFolder.hpp"
#include "backends/sqlite/SqliteStatement.hpp"
#include "engine/Log.hpp"
#include "platform/CloudClassName.hpp"

namespace voxtrench {
namespace {

// An id taken already is drawn again; with 62^10 ids a second clash means something else is wrong.
constexpr int kIdAttempts = 3;

// The prefix keeps every class clear of SQLite's own sqlite_ tables; the name itself is letters,
// digits and underscores, checked before it gets here, so quoting it is enough.
std::string TableOf(const std::string& className) {
    return "\"class_" + className + "\"";
}
std::string BareTableOf(const std::string& className) {
    return "class_" + className;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

void BindText(sqlite3_stmt* statement, int parameter, const std::string& text) {
    sqlite3_bind_text(statement, parameter, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Texts that are not valid UTF-8 are stored with the bad bytes replaced rather than refused.
std::string FieldsAsJson(const CloudObject& object) {
    nlohmann::json fields = nlohmann::json::object();
    for (const auto& [name, value] : object.Fields()) {
        std::visit([&, &name = name](const auto& v) { fields[name] = v; }, value);
    }
    return fields.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// A row whose fields are no JSON object, as a flipped byte that the integrity check cannot see
// leaves it, would make every query of its board fail; it is left out instead.
constexpr const char* kWholeRow =
    "CASE WHEN typeof(data) <> 'text' THEN 0 WHEN json_valid(data) THEN json_type(data) = 'object' ELSE 0 END";

std::optional<CloudObject> ObjectOf(const std::string& className, const std::string& objectId,
                                    const std::string& data) {
    const auto fields = nlohmann::json::parse(data, nullptr, false);
    if (!IsValidCloudObjectId(objectId) || !fields.is_object()) return std::nullopt;
    CloudObject object(className);
    object.SetObjectId(objectId);
    for (const auto& [name, value] : fields.items()) {
        if (value.is_string()) object.Set(name, value.get<std::string>());
        if (value.is_number()) object.Set(name, value.get<double>());
    }
    return object;
}

// Numbers by value, then texts, then objects without the field, in either direction; equal
// scores keep the order in which they were created.
std::string SelectSql(const CloudQuery& query) {
    std::string sql = "SELECT objectId, data FROM " + TableOf(query.className) + " WHERE " + kWholeRow;
    if (query.objectIdEquals) sql += " AND objectId = ?1";
    if (query.orderBy) {
        const std::string direction = query.descending ? " DESC" : " ASC";
        sql +=
            " ORDER BY CASE json_type(data, ?2) WHEN 'integer' THEN 0 WHEN 'real' THEN 0 WHEN "
            "'text' THEN 1 "
            "ELSE 2 END, json_extract(data, ?2)" +
            direction + ", seq ASC";
    } else {
        sql += " ORDER BY seq ASC";
    }
    return sql + " LIMIT ?3";
}

}  // namespace

SqliteObjectStore::SqliteObjectStore(std::filesystem::path path, std::uint32_t idSeed)
    : path_(std::move(path)), ids_(idSeed) {
    Ready();
}

bool SqliteObjectStore::Ready() {
    if (damaged_) return false;
    if (!file_) {
        file_.emplace(path_);
        if (!file_->Ok()) return Pass("cannot open ranking file " + path_.string() + ": " + file_->LastError());
    }
    if (checked_) return true;
    const std::optional<std::string> problem = Damage();
    if (!problem) return checked_ = true;
    if (!file_->LastErrorIsDamage() && !problemIsVerdict_) {
        return Pass("cannot read ranking file " + path_.string() + " for now (" + engine::Log::Escape(*problem) + ")");
    }
    engine::Log::PlayerError("ranking file " + path_.string() + " is damaged (" + engine::Log::Escape(*problem) +
                             "); the ranking stays off and the file is left as it is");
    damaged_ = true;
    file_.reset();
    return false;
}

// Said once while it lasts; the next request opens the file anew, as the trouble may have passed.
bool SqliteObjectStore::Pass(const std::string& problem) {
    if (problem != reported_) engine::Log::PlayerError(problem + "; tried again at the next request");
    reported_ = problem;
    file_.reset();
    checked_ = false;
    return false;
}

// The full check, not the quick one: an index that no longer matches its rows would answer a
// lookup by id with another row, and new rows would go into a broken table.
std::optional<std::string> SqliteObjectStore::Damage() {
    problemIsVerdict_ = false;
    SqliteStatement check(file_->Get(), "PRAGMA integrity_check");
    if (!check.Ok() || sqlite3_step(check.Get()) != SQLITE_ROW) return file_->LastError();
    const std::string verdict = ColumnText(check.Get(), 0);
    if (verdict == "ok") return std::nullopt;
    problemIsVerdict_ = true;
    return verdict;
}

std::filesystem::path SqliteObjectStore::DefaultPath() {
    return DataFolder() / kFileName;
}

std::shared_ptr<SaveRequest> SqliteObjectStore::Save(std::shared_ptr<CloudObject> object) {
    auto request = std::make_shared<SaveRequest>();
    if (!object) {
        pending_.push_back([request] { request->Fail("no object to save"); });
        return request;
    }
    // The fields travel as they are now, as a request body would; later changes are not sent.
    pending_.push_back([this, request, object, snapshot = *object] {
        auto [id, error] = Insert(snapshot);
        if (!id) return request->Fail(error);
        object->SetObjectId(*id);
        request->Succeed(*id);
    });
    return request;
}

std::shared_ptr<QueryRequest> SqliteObjectStore::Find(const CloudQuery& query) {
    auto request = std::make_shared<QueryRequest>();
    pending_.push_back([this, request, query] {
        auto [objects, error] = Select(query);
        if (!objects) return request->Fail(error);
        request->Succeed(std::move(*objects));
    });
    return request;
}

void SqliteObjectStore::Poll() {
    // Only what was asked before this poll completes in it.
    auto due = std::move(pending_);
    pending_.clear();
    for (auto& complete : due)
        complete();
}

SqliteObjectStore::Outcome<std::string> SqliteObjectStore::Insert(const CloudObject& object) {
    if (!IsValidCloudClassName(object.ClassName())) return {std::nullopt, "invalid class name"};
    if (!Ready()) return {std::nullopt, "the ranking file is not open"};
    file_->UseWriteAheadLog();
    Outcome<std::string> outcome = InsertRow(object);
    if (!outcome.first && !file_->LastErrorIsDamage()) {
        Pass("cannot save into ranking file " + path_.string() + ": " + outcome.second);
    }
    return outcome;
}

SqliteObjectStore::Outcome<std::string> SqliteObjectStore::InsertRow(const CloudObject& object) {
    if (!CreateTable(object.ClassName())) return {std::nullopt, LastError()};
    // A table of that name laid out otherwise than ours could take the score and never give it
    // back; refusing it now keeps a save from claiming what a query would deny.
    CloudQuery reading;
    reading.className = object.ClassName();
    reading.orderBy = "score";
    if (!SqliteStatement(file_->Get(), SelectSql(reading)).Ok()) return {std::nullopt, LastError()};
    SqliteStatement insert(file_->Get(),
                           "INSERT INTO " + TableOf(object.ClassName()) + " (objectId, data) VALUES (?1, ?2)");
    if (!insert.Ok()) return {std::nullopt, LastError()};
    const std::string data = FieldsAsJson(object);
    for (int attempt = 0; attempt < kIdAttempts; ++attempt) {
        std::string id = ids_.Next();
        sqlite3_reset(insert.Get());
        BindText(insert.Get(), 1, id);
        BindText(insert.Get(), 2, data);
        const int result = sqlite3_step(insert.Get());
        if (result == SQLITE_DONE) return {std::move(id), {}};
        if (result != SQLITE_CONSTRAINT) break;
    }
    return {std::nullopt, LastError()};
}

SqliteObjectStore::Outcome<std::vector<CloudObject>> SqliteObjectStore::Select(const CloudQuery& query) {
    if (!IsValidCloudClassName(query.className)) return {std::nullopt, "invalid class name"};
    // Field names become a JSON path, so they obey the same rule as class names.
    if (query.orderBy && !IsValidCloudClassName(*query.orderBy)) return {std::nullopt, "invalid field name"};
    if (!Ready()) return {std::nullopt, "the ranking file is not open"};
    const auto exists = TableExists(BareTableOf(query.className));
    if (!exists) return {std::nullopt, LastError()};
    std::vector<CloudObject> objects;
    if (!*exists) return {std::move(objects), {}};
    SqliteStatement select(file_->Get(), SelectSql(query));
    if (!select.Ok()) return {std::nullopt, LastError()};
    if (query.objectIdEquals) BindText(select.Get(), 1, *query.objectIdEquals);
    if (query.orderBy) BindText(select.Get(), 2, "$." + *query.orderBy);
    sqlite3_bind_int64(select.Get(), 3, query.limit ? std::max(*query.limit, 0) : -1);
    int result = SQLITE_ROW;
    while ((result = sqlite3_step(select.Get())) == SQLITE_ROW) {
        auto object = ObjectOf(query.className, ColumnText(select.Get(), 0), ColumnText(select.Get(), 1));
        if (object) objects.push_back(std::move(*object));
    }
    if (result != SQLITE_DONE) return {std::nullopt, LastError()};
    if (!query.objectIdEquals) ReportDamagedRows(query.className);
    return {std::move(objects), {}};
}

// Counted over the whole board, as the rows past a limit may be the damaged ones; the rows stay in
// the file for the player.
void SqliteObjectStore::ReportDamagedRows(const std::string& className) {
    SqliteStatement count(file_->Get(), "SELECT objectId FROM " + TableOf(className) + " WHERE NOT (" + kWholeRow +
                                            ") OR typeof(objectId) <> 'text'");
    if (!count.Ok()) return;
    long damaged = 0;
    while (sqlite3_step(count.Get()) == SQLITE_ROW)
        ++damaged;
    SqliteStatement ids(file_->Get(), "SELECT objectId FROM " + TableOf(className) + " WHERE " + kWholeRow);
    while (ids.Ok() && sqlite3_step(ids.Get()) == SQLITE_ROW)
        damaged += !IsValidCloudObjectId(ColumnText(ids.Get(), 0));
    if (damaged > 0) {
        engine::Log::PlayerWarning("ranking: " + std::to_string(damaged) + " damaged rows of the board " + className +
                                   " on this device were left out");
    }
}

bool SqliteObjectStore::CreateTable(const std::string& className) {
    const std::string sql = "CREATE TABLE IF NOT EXISTS " + TableOf(className) +
                            " (seq INTEGER PRIMARY KEY AUTOINCREMENT, objectId TEXT NOT NULL UNIQUE, "
                            "createdAt TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ', 'now')), "
                            "data TEXT NOT NULL)";
    return sqlite3_exec(file_->Get(), sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::optional<bool> SqliteObjectStore::TableExists(const std::string& table) {
    // Table names match whatever their case, as SQLite's own lookup does when it runs a query,
    // and whatever the storage class of the schema's texts: SQLite reads a name or a type kept as
    // bytes as it reads text, and the integrity check does not mind.
    SqliteStatement check(file_->Get(),
                          "SELECT 1 FROM sqlite_master WHERE CAST(type AS TEXT) = 'table' AND "
                          "CAST(name AS TEXT) = ?1 COLLATE NOCASE");
    if (!check.Ok()) return std::nullopt;
    BindText(check.Get(), 1, table);
    const int result = sqlite3_step(check.Get());
    if (result == SQLITE_ROW) return true;
    if (result == SQLITE_DONE) return false;
    return std::nullopt;
}

std::string SqliteObjectStore::LastError() const {
    return file_ ? file_->LastError() : "the ranking file is not open";
}

}  // namespace voxtrench
