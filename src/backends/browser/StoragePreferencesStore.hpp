#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <variant>

#include "backends/browser/KeyValueStorage.hpp"
#include "platform/PreferencesStore.hpp"

namespace voxtrench {

// Preferences in the page's storage, one entry per key: "i:" and a decimal integer, "f:" and the
// float's bits in hex (so a float comes back bit for bit), or "s:" and the text. Writes are held
// until Save, which writes what changed; a write the browser refuses stays pending for the next
// Save. An entry that cannot be read is left where it is, untouched, and reads as missing.
// Another tab of the page may save into the same storage: Update reads what it stored first, and
// what it saves is taken in as it happens.
class StoragePreferencesStore final : public PreferencesStore {
public:
    using Value = std::variant<std::int32_t, float, std::string>;

    static constexpr std::string_view kKeyPrefix = "voxtrench.preferences.";

    explicit StoragePreferencesStore(KeyValueStorage& storage);
    ~StoragePreferencesStore() override;
    StoragePreferencesStore(const StoragePreferencesStore&) = delete;
    StoragePreferencesStore& operator=(const StoragePreferencesStore&) = delete;

    std::optional<Type> TypeOf(std::string_view key) const override;
    std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const override;
    float GetFloat(std::string_view key, float fallback = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const override;
    void SetInt(std::string_view key, std::int32_t value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void Save() override;
    bool Update(const std::function<void(PreferencesStore&)>& change) override;

    static std::string Encode(const Value& value);
    static std::optional<Value> Decode(std::string_view text);

private:
    template <class T>
    const T* Find(std::string_view key) const;
    void Put(std::string_view key, Value value);
    // What another tab saved under a storage key, unless this one has changes of its own there.
    void TakeIn(std::string_view stored);
    // Reads every entry again, keeping what was set since the last save over what is stored.
    void Reread();
    // Writes what was set since the last save, all or, putting back what it wrote, nothing.
    bool WriteAllUnsaved();

    KeyValueStorage& storage_;
    std::map<std::string, Value, std::less<>> values_;
    std::set<std::string, std::less<>> unsaved_;
};

}  // namespace voxtrench
