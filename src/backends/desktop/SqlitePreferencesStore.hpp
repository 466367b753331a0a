#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>

#include "platform/PreferencesStore.hpp"

namespace voxtrench {

// Preferences kept in one SQLite file. Everything is read once when the store opens; writes are
// held in memory until Save commits them together, so a crash never leaves half a save behind.
// A file that cannot be read as a store is moved aside, never overwritten, and the store starts
// empty, because losing settings is better than refusing to start.
class SqlitePreferencesStore final : public PreferencesStore {
public:
    using Value = std::variant<std::int32_t, float, std::string>;

    static constexpr const char* kFileName = "preferences.sqlite";

    explicit SqlitePreferencesStore(std::filesystem::path path);

    // kFileName in the data folder, which is created if missing.
    static std::filesystem::path DefaultPath();

    bool HasKey(std::string_view key) const override;
    std::int32_t GetInt(std::string_view key, std::int32_t fallback) const override;
    float GetFloat(std::string_view key, float fallback) const override;
    std::string GetString(std::string_view key, std::string_view fallback) const override;
    void SetInt(std::string_view key, std::int32_t value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void Save() override;

private:
    using Database = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;

    template <class T>
    const T* Find(std::string_view key) const;
    void Stage(std::string_view key, Value value);

    bool Open();
    // Reads every row; returns what makes the file unusable as a store, if anything.
    std::optional<std::string> Load();
    std::optional<std::string> LoadRows();
    void StartAfresh(const std::string& problem);
    std::optional<std::filesystem::path> MoveAside() const;
    bool Commit();
    bool WriteStaged();
    std::string LastError() const;

    std::filesystem::path path_;
    Database db_{nullptr, sqlite3_close};
    std::map<std::string, Value, std::less<>> values_;
    std::set<std::string, std::less<>> staged_;
};

}  // namespace voxtrench
