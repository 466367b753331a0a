#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace voxtrench {

// A persistent key-value store of 32-bit integers, 32-bit floats and texts. Writes may be held
// back until Save or Update, which make them durable together. Another copy of the game (a second
// window, another tab) may keep the same store, so what is stored can change under this one.
class PreferencesStore {
public:
    enum class Type { Int, Float, String };

    virtual ~PreferencesStore() = default;

    // What kind of value the key holds; none when it holds nothing.
    virtual std::optional<Type> TypeOf(std::string_view key) const = 0;
    bool HasKey(std::string_view key) const { return TypeOf(key).has_value(); }
    // The fallback when the key holds nothing or a value of another type.
    virtual std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const = 0;
    virtual float GetFloat(std::string_view key, float fallback = 0.0f) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view fallback = {}) const = 0;
    virtual void SetInt(std::string_view key, std::int32_t value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void Save() = 0;

    // Reads what is stored now, which may hold what another copy saved since this one last read,
    // lets `change` read and set values on it, and keeps the result durably as one whole with the
    // writes held back before it. False when that could not be done: nothing `change` set is kept,
    // neither here nor stored, so the caller can apply its changes again at a later Update.
    virtual bool Update(const std::function<void(PreferencesStore&)>& change) = 0;

    // Called when the values here were changed by what another copy of the game saved.
    void OnChangedElsewhere(std::function<void()> listener) { changedElsewhere_ = std::move(listener); }

protected:
    void NotifyChangedElsewhere() const {
        if (changedElsewhere_) changedElsewhere_();
    }

private:
    std::function<void()> changedElsewhere_;
};

}  // namespace voxtrench
