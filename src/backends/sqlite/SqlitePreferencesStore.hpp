#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>

#include "backends/sqlite/SqliteFile.hpp"
#include "platform/PreferencesStore.hpp"

namespace voxtrench {

// Preferences kept in one SQLite file. Everything is read when the store opens and again inside
// every save, which reads what another copy of the game may have stored meanwhile; writes are held
// in memory until the save commits them together, so a crash never leaves half a save behind.
// Only a file that is no store (no database, or a damaged one) is moved aside, never overwritten,
// because losing settings is better than refusing to start. A file that is busy, locked,
// read-only or on a full disk, or that gives an I/O error, is left as it is: the store goes on
// with what it could read, says why once, and tries again at the next save. A full disk still
// lets it read what is stored.
class SqlitePreferencesStore final : public PreferencesStore {
public:
    using Value = std::variant<std::int32_t, float, std::string>;

    static constexpr const char* kFileName = "preferences.sqlite";

    explicit SqlitePreferencesStore(std::filesystem::path path);

    // kFileName in the data folder, which is created if missing.
    static std::filesystem::path DefaultPath();

    std::optional<Type> TypeOf(std::string_view key) const override;
    std::int32_t GetInt(std::string_view key, std::int32_t fallback) const override;
    float GetFloat(std::string_view key, float fallback) const override;
    std::string GetString(std::string_view key, std::string_view fallback) const override;
    void SetInt(std::string_view key, std::int32_t value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void Save() override;
    bool Update(const std::function<void(PreferencesStore&)>& change) override;

private:
    struct Problem {
        std::string text;
        // The file holds no database or a damaged one, or one whose table is not ours.
        bool noStore;
        // The log's shared memory could not be had, as on a full disk.
        bool sharedMemory = false;
    };

    template <class T>
    const T* Find(std::string_view key) const;
    void Stage(std::string_view key, Value value);

    // Opens and checks the file unless that was done; false while it cannot be. A file that cannot
    // be opened is said here; a trouble that passes is handed to `passing`, for the caller to say
    // in the words of what it meant to do.
    bool Ready(const std::function<void(const Problem&)>& passing);
    std::optional<Problem> Check() const;
    std::optional<Problem> ProblemOf(std::string text) const;
    // Reads every row, keeping what was set since the last save over what is stored.
    bool ReadRows();
    // Reads every row through a connection that keeps the log's index in its own memory, so that
    // no shared file has to grow; it holds the file alone for the moment of the read.
    bool ReadAlone();
    std::optional<bool> TableExists() const;
    void StartAfresh(const Problem& problem);
    std::optional<std::filesystem::path> MoveAside() const;
    bool Commit(const std::function<void(PreferencesStore&)>& change);
    bool WriteStaged();
    // Logs `text` unless its `cause` is the one logged last, so a file that stays busy, read-only
    // or full does not fill the log with one line per save.
    void Report(const std::string& text, const std::string& cause);
    void ReportPassing(const Problem& problem);
    void ReportUnsaved(const std::string& cause);
    void Close();

    std::filesystem::path path_;
    std::optional<SqliteFile> file_;
    bool checked_ = false;
    bool rowsRead_ = false;
    std::string reported_;
    std::map<std::string, Value, std::less<>> values_;
    std::set<std::string, std::less<>> staged_;
};

}  // namespace voxtrench
