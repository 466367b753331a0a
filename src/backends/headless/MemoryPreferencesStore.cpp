/*
 * Keeps preferences in a map from key to a typed value. The getters share Find and return the
 * fallback when the key is missing or holds another type; nothing is converted. A setter replaces
 * both value and type, so after SetInt on a key, GetFloat gives its fallback.
 */
#include "backends/headless/MemoryPreferencesStore.hpp"

namespace voxtrench {

// Null means either no such key or a value of another type.
template <class T>
const T* MemoryPreferencesStore::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

// True whatever the type, so a getter may still return its fallback.
bool MemoryPreferencesStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

std::int32_t MemoryPreferencesStore::GetInt(std::string_view key, std::int32_t fallback) const {
    const auto* value = Find<std::int32_t>(key);
    return value ? *value : fallback;
}

float MemoryPreferencesStore::GetFloat(std::string_view key, float fallback) const {
    const auto* value = Find<float>(key);
    return value ? *value : fallback;
}

std::string MemoryPreferencesStore::GetString(std::string_view key, std::string_view fallback) const {
    const auto* value = Find<std::string>(key);
    return value ? *value : std::string(fallback);
}

void MemoryPreferencesStore::SetInt(std::string_view key, std::int32_t value) { values_[std::string(key)] = value; }

void MemoryPreferencesStore::SetFloat(std::string_view key, float value) { values_[std::string(key)] = value; }

void MemoryPreferencesStore::SetString(std::string_view key, std::string_view value) {
    values_[std::string(key)] = std::string(value);
}

}  // namespace voxtrench
