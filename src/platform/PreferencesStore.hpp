#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace voxtrench {

// A persistent key-value store of 32-bit integers, 32-bit floats and texts. Writes may be held
// back until Save, which makes them durable together.
class PreferencesStore {
public:
    virtual ~PreferencesStore() = default;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const = 0;
    virtual float GetFloat(std::string_view key, float fallback = 0.0f) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view fallback = {}) const = 0;
    virtual void SetInt(std::string_view key, std::int32_t value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void Save() = 0;
};

}  // namespace voxtrench
