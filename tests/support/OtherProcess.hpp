#pragma once

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace voxtrench::testing {

// Another process on one of the game's SQLite files, as another copy of the game would be: it
// runs `sql` and then holds the file as that left it (a transaction not ended keeps its lock)
// until Release, when it ends without closing the file, as a killed process does.
class OtherProcess {
public:
    OtherProcess(const std::filesystem::path& path, const std::string& sql) {
        int ready[2];
        int release[2];
        if (pipe(ready) != 0 || pipe(release) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            close(release[1]);
            sqlite3* db = nullptr;
            const bool ran = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
                             sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
            const char verdict = ran ? 'y' : 'n';
            char byte = 0;
            if (write(ready[1], &verdict, 1) == 1) {
                while (read(release[0], &byte, 1) > 0) {
                }
            }
            _exit(0);
        }
        close(ready[1]);
        close(release[0]);
        release_ = release[1];
        char verdict = 'n';
        ran_ = read(ready[0], &verdict, 1) == 1 && verdict == 'y';
        close(ready[0]);
    }
    ~OtherProcess() { Release(); }
    OtherProcess(const OtherProcess&) = delete;
    OtherProcess& operator=(const OtherProcess&) = delete;

    // Whether the statements ran as meant.
    bool Ran() const { return ran_; }

    void Release() {
        if (pid_ <= 0) return;
        close(release_);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int release_ = -1;
    bool ran_ = false;
};

}  // namespace voxtrench::testing
