#include "backends/sqlite/SqliteFile.hpp"

namespace voxtrench {

SqliteFile::SqliteFile(const std::filesystem::path& path, Sharing sharing) {
    sqlite3* raw = nullptr;
    ok_ = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
    db_.reset(raw);
    if (!ok_) return;
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kBusyTimeoutMilliseconds);
    // Before anything reads the file: the first read settles how the log is shared.
    if (sharing == Sharing::Alone) Exec("PRAGMA locking_mode = EXCLUSIVE");
    // FULL syncs the log at every commit: with a write-ahead log, NORMAL would keep the file whole
    // after a power cut but could forget the last saves.
    Exec("PRAGMA synchronous = FULL");
}

bool SqliteFile::Exec(const char* sql) const {
    return db_ && sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string SqliteFile::LastError() const {
    return db_ ? sqlite3_errmsg(db_.get()) : "out of memory";
}

bool SqliteFile::LastErrorIsDamage() const {
    if (!db_) return false;
    const int code = sqlite3_extended_errcode(db_.get()) & 0xff;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

bool SqliteFile::LastErrorIsSharedMemory() const {
    if (!db_) return false;
    const int code = sqlite3_extended_errcode(db_.get());
    return code == SQLITE_IOERR_SHMOPEN || code == SQLITE_IOERR_SHMSIZE || code == SQLITE_IOERR_SHMMAP;
}

void SqliteFile::UseWriteAheadLog() const {
    Exec("PRAGMA journal_mode = WAL");
}

}  // namespace voxtrench
