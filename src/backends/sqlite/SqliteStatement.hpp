#pragma once

#include <sqlite3.h>

#include <string_view>

namespace voxtrench {

// A prepared statement that is finalized when it goes out of scope, so an early return can never
// leave the connection unable to close.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool Ok() const { return statement_ != nullptr; }
    sqlite3_stmt* Get() const { return statement_; }

private:
    sqlite3_stmt* statement_ = nullptr;
};

}  // namespace voxtrench
