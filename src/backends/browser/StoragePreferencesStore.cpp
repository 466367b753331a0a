/*
 * Holds the preferences in `values_` and mirrors them to storage as tagged texts. Getters answer
 * from memory; a setter changes memory and marks the key in `unsaved_`, and storage is written by
 * Save or Update. Save goes key by key and leaves refused ones marked, while Update rereads
 * storage, applies a change, and takes its writes back when one is refused. Each key in `unsaved_`
 * must also be in `values_`, because the writers use the lookup unchecked. Changes from other tabs
 * arrive through TakeIn, which leaves marked keys alone.
 */
#include "backends/browser/StoragePreferencesStore.hpp"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/Log.hpp"

namespace voxtrench {
namespace {

// Accepts a text only if the number fills it and fits T: in base 10, "12" gives 12, while "12x",
// an empty text and an overflowing number give none.
template <class T>
std::optional<T> ParseWhole(std::string_view text, int base) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, base);
    if (error != std::errc() || stop != end || text.empty()) return std::nullopt;
    return value;
}

// Emscripten's libc++ has no std::bit_cast yet.
template <class To, class From>
To BitCopy(From from) {
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

}  // namespace

StoragePreferencesStore::StoragePreferencesStore(KeyValueStorage& storage) : storage_(storage) {
    int unreadable = 0;
    for (const std::string& stored : storage_.KeysWithPrefix(kKeyPrefix)) {
        // An entry gone since the keys were listed reads as an empty text, which Decode rejects.
        const auto value = Decode(storage_.Get(stored).value_or(""));
        if (!value) {
            ++unreadable;
            continue;
        }
        values_.emplace(stored.substr(kKeyPrefix.size()), *value);
    }
    if (unreadable > 0) {
        engine::Log::PlayerError("preferences: " + std::to_string(unreadable) +
                                 " stored entries could not be read; they are left as they are and read as missing");
    }
    storage_.OnChangedElsewhere([this](std::string_view stored) { TakeIn(stored); });
}

StoragePreferencesStore::~StoragePreferencesStore() {
    // The listener captures `this`, so it has to be dropped before the store goes; the storage
    // must still be alive here.
    storage_.OnChangedElsewhere({});
}

void StoragePreferencesStore::TakeIn(std::string_view stored) {
    if (!stored.starts_with(kKeyPrefix)) return;
    const std::string key(stored.substr(kKeyPrefix.size()));
    // A value set here and not yet saved wins over the other tab's, and the next save writes it.
    if (unsaved_.contains(key)) return;
    if (const auto value = Decode(storage_.Get(stored).value_or(""))) {
        values_.insert_or_assign(key, *value);
    } else {
        // An entry that was removed and one that cannot be decoded end the same way: getters give
        // their fallback.
        values_.erase(key);
    }
    NotifyChangedElsewhere();
}

// The letter before the colon records the type for Decode. A float is written as its bit pattern
// rather than in decimal, so it comes back exactly: 1.0f becomes "f:3f800000".
std::string StoragePreferencesStore::Encode(const Value& value) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) return "i:" + std::to_string(*number);
    if (const auto* real = std::get_if<float>(&value)) {
        char bits[9];
        std::snprintf(bits, sizeof bits, "%08x", static_cast<unsigned>(BitCopy<std::uint32_t>(*real)));
        return std::string("f:") + bits;
    }
    return "s:" + std::get<std::string>(value);
}

std::optional<StoragePreferencesStore::Value> StoragePreferencesStore::Decode(std::string_view text) {
    if (text.size() < 2 || text[1] != ':') return std::nullopt;
    const std::string_view body = text.substr(2);
    switch (text[0]) {
        case 'i':
            if (auto number = ParseWhole<std::int32_t>(body, 10)) return Value{*number};
            return std::nullopt;
        case 'f':
            // Encode pads to eight digits, so another length was not written by it, though the
            // parser alone would take a shorter one.
            if (body.size() != 8) return std::nullopt;
            if (auto bits = ParseWhole<std::uint32_t>(body, 16)) return Value{BitCopy<float>(*bits)};
            return std::nullopt;
        case 's':
            // Whatever follows the tag is the text itself, further colons included; "s:" alone is
            // an empty string.
            return Value{std::string(body)};
        default:
            return std::nullopt;
    }
}

// Gives null both for a missing key and for one held as another type, so GetInt on a stored float
// returns the fallback.
template <class T>
const T* StoragePreferencesStore::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

std::optional<PreferencesStore::Type> StoragePreferencesStore::TypeOf(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    // The cast relies on Type listing its values in the order of the alternatives in Value.
    return static_cast<Type>(it->second.index());
}

std::int32_t StoragePreferencesStore::GetInt(std::string_view key, std::int32_t fallback) const {
    const auto* value = Find<std::int32_t>(key);
    return value ? *value : fallback;
}

float StoragePreferencesStore::GetFloat(std::string_view key, float fallback) const {
    const auto* value = Find<float>(key);
    return value ? *value : fallback;
}

std::string StoragePreferencesStore::GetString(std::string_view key, std::string_view fallback) const {
    const auto* value = Find<std::string>(key);
    return value ? *value : std::string(fallback);
}

// Setting the same key several times marks it once, so a save writes just its last value.
void StoragePreferencesStore::Put(std::string_view key, Value value) {
    values_.insert_or_assign(std::string(key), std::move(value));
    unsaved_.insert(std::string(key));
}

void StoragePreferencesStore::SetInt(std::string_view key, std::int32_t value) {
    Put(key, value);
}

void StoragePreferencesStore::SetFloat(std::string_view key, float value) {
    Put(key, value);
}

void StoragePreferencesStore::SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
}

void StoragePreferencesStore::Save() {
    int refused = 0;
    for (auto it = unsaved_.begin(); it != unsaved_.end();) {
        const bool written = storage_.Set(std::string(kKeyPrefix) + *it, Encode(values_.find(*it)->second));
        refused += !written;
        // Erasing hands back the next position, so the loop can drop written keys while walking
        // the set.
        it = written ? unsaved_.erase(it) : std::next(it);
    }
    if (refused > 0) {
        engine::Log::PlayerError("preferences: the browser refused " + std::to_string(refused) +
                                 " writes; they are kept and tried again at the next save");
    }
}

// The change runs on reread values so that it builds on what other tabs saved: a counter at 4 here
// but 5 in storage, with no unsaved value, is raised to 6. On a refusal both copies are put back,
// which undoes the change and the reread together.
bool StoragePreferencesStore::Update(const std::function<void(PreferencesStore&)>& change) {
    auto values = values_;
    auto unsaved = unsaved_;
    Reread();
    change(*this);
    if (WriteAllUnsaved()) return true;
    values_ = std::move(values);
    unsaved_ = std::move(unsaved);
    engine::Log::PlayerError("preferences: the browser refused a save; it is tried again at the next change");
    return false;
}

void StoragePreferencesStore::Reread() {
    std::map<std::string, Value, std::less<>> values;
    // Unsaved values go in first, and `emplace` does not replace an existing key, so the stored
    // texts below cannot overwrite them.
    for (const std::string& key : unsaved_)
        values.emplace(key, values_.find(key)->second);
    for (const std::string& stored : storage_.KeysWithPrefix(kKeyPrefix)) {
        if (const auto value = Decode(storage_.Get(stored).value_or(""))) {
            values.emplace(stored.substr(kKeyPrefix.size()), *value);
        }
    }
    values_ = std::move(values);
}

bool StoragePreferencesStore::WriteAllUnsaved() {
    // The storage has no transactions: a save that stops halfway takes back what it wrote, or
    // the next one would add the same games again.
    std::vector<std::pair<std::string, std::optional<std::string>>> written;
    for (const std::string& key : unsaved_) {
        std::string stored = std::string(kKeyPrefix) + key;
        // The old text is read before the write, as the rollback needs it; none means the key was
        // new and is removed again.
        std::optional<std::string> before = storage_.Get(stored);
        if (!storage_.Set(stored, Encode(values_.find(key)->second))) {
            for (auto it = written.rbegin(); it != written.rend(); ++it) {
                if (it->second) {
                    storage_.Set(it->first, *it->second);
                } else {
                    storage_.Remove(it->first);
                }
            }
            return false;
        }
        written.emplace_back(std::move(stored), std::move(before));
    }
    // Reached only when each write was accepted; a refusal returns earlier with the marks intact.
    unsaved_.clear();
    return true;
}

}  // namespace voxtrench
