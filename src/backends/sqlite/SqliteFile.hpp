#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>

namespace voxtrench {

// One connection to one of the game's SQLite files, opened the same way for every store: another
// copy of the game may hold the file for a moment, and a save must outlive a kill or a power cut.
class SqliteFile {
public:
    // How long a read or a save waits for another copy to let go of the file.
    static constexpr int kBusyTimeoutMilliseconds = 3000;

    // Whether other copies may use the file while the connection is open. Alone, the write-ahead
    // log's index is kept in the connection's own memory instead of a file shared with them, which
    // a full disk lets no reader grow.
    enum class Sharing { WithOthers, Alone };

    // Opens or creates the file; the connection is there even when the open failed, to say why.
    explicit SqliteFile(const std::filesystem::path& path, Sharing sharing = Sharing::WithOthers);

    bool Ok() const { return ok_; }
    sqlite3* Get() const { return db_.get(); }
    bool Exec(const char* sql) const;
    // The last failure's message, or why the file could not be opened.
    std::string LastError() const;
    // True when the last failure says the file holds no database, or a damaged one: only then is
    // it no store. A busy, locked, read-only or full file and an I/O error pass in time.
    bool LastErrorIsDamage() const;
    // True when the last failure was the write-ahead log's shared memory, a file that every reader
    // of the log grows: a full disk refuses it, and with it every read that shares the file.
    bool LastErrorIsSharedMemory() const;
    // Keeps the changes in a write-ahead log that is synced at every commit; asked before each
    // write, because switching needs the file to itself and another copy may hold it.
    void UseWriteAheadLog() const;

private:
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> db_{nullptr, sqlite3_close};
    bool ok_ = false;
};

}  // namespace voxtrench
