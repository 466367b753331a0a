/*
 * Holds preferences in a map from key to a variant whose current alternative is the key's type.
 * The setters replace value and type together, the getters go through Find and fall back when the
 * key is absent or of another type, and TypeOf reads the type from the variant's index. Nothing is
 * written out; saves are only counted.
 */
#include "backends/memory/MemoryPreferencesStore.hpp"

#include <type_traits>

namespace voxtrench {

static_assert(std::variant_size_v<MemoryPreferencesStore::Value> == 3 &&
                  std::is_same_v<std::variant_alternative_t<1, MemoryPreferencesStore::Value>, float>,
              "the alternatives follow the order of PreferencesStore::Type");

// No conversion between types: after SetFloat("a", 1.5f), GetInt("a", 7) finds no int and returns
// 7.
template <class T>
const T* MemoryPreferencesStore::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

std::optional<PreferencesStore::Type> MemoryPreferencesStore::TypeOf(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    // The index is cast straight to Type, 0 for int, 1 for float and 2 for string, so a reordered
    // variant would report wrong types.
    return static_cast<Type>(it->second.index());
}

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

void MemoryPreferencesStore::SetInt(std::string_view key, std::int32_t value) {
    values_[std::string(key)] = value;
}

void MemoryPreferencesStore::SetFloat(std::string_view key, float value) {
    values_[std::string(key)] = value;
}

void MemoryPreferencesStore::SetString(std::string_view key, std::string_view value) {
    values_[std::string(key)] = std::string(value);
}

// The change works on the live values, not on a copy: if it throws, what it has already set stays
// and no save is counted.
bool MemoryPreferencesStore::Update(const std::function<void(PreferencesStore&)>& change) {
    change(*this);
    ++saves_;
    return true;
}

}  // namespace voxtrench
