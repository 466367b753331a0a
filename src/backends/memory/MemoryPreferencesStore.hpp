/*
 * Declares a preferences store with one typed value per key, the last setter deciding the type.
 * Saving has no medium to reach, so Save and Update only raise a counter that SaveCount shows.
 */
#pragma once

#include <map>
#include <string>
#include <variant>

#include "platform/PreferencesStore.hpp"

namespace voxtrench {

// Preferences that live as long as the object: for tests and for runs that keep nothing.
class MemoryPreferencesStore final : public PreferencesStore {
public:
    using Value = std::variant<std::int32_t, float, std::string>;

    std::optional<Type> TypeOf(std::string_view key) const override;
    std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const override;
    float GetFloat(std::string_view key, float fallback = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const override;
    void SetInt(std::string_view key, std::int32_t value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    void Save() override { ++saves_; }
    bool Update(const std::function<void(PreferencesStore&)>& change) override;

    int SaveCount() const { return saves_; }
    // Counts keys, so setting one key twice still gives 1.
    std::size_t Size() const { return values_.size(); }

private:
    template <class T>
    const T* Find(std::string_view key) const;

    // The transparent std::less<> lets find take a string_view without building a std::string for
    // each lookup.
    std::map<std::string, Value, std::less<>> values_;
    int saves_ = 0;
};

}  // namespace voxtrench
