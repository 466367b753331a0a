/*
 * Prepares the SQL text on construction and finalizes the statement on destruction; a failed
 * prepare leaves it null, so Ok returns false.
 */
#include "backends/sqlite/SqliteStatement.hpp"

namespace voxtrench {

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) {
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement_);
        statement_ = nullptr;
    }
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(statement_);
}

}  // namespace voxtrench
