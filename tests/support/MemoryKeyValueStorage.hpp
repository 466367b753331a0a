#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "backends/browser/KeyValueStorage.hpp"

namespace voxtrench::testing {

// The page's storage in memory, with a quota that can be made to refuse chosen keys.
class MemoryKeyValueStorage final : public KeyValueStorage {
public:
    std::optional<std::string> Get(std::string_view key) const override {
        auto it = entries.find(std::string(key));
        return it == entries.end() ? std::nullopt : std::optional(it->second);
    }
    bool Set(std::string_view key, std::string_view value) override {
        if (refusing || refusedKeys.contains(std::string(key))) return false;
        entries[std::string(key)] = std::string(value);
        return true;
    }
    void Remove(std::string_view key) override { entries.erase(std::string(key)); }
    std::vector<std::string> KeysWithPrefix(std::string_view prefix) const override {
        std::vector<std::string> keys;
        for (const auto& [key, value] : entries) {
            if (key.starts_with(prefix)) keys.push_back(key);
        }
        return keys;
    }

    void OnChangedElsewhere(std::function<void(std::string_view key)> listener) override {
        changedElsewhere = std::move(listener);
    }

    // What another tab's write does here: the entry changes, and the page is told.
    void SetFromAnotherTab(const std::string& key, const std::string& value) {
        entries[key] = value;
        if (changedElsewhere) changedElsewhere(key);
    }

    std::map<std::string, std::string> entries;
    std::function<void(std::string_view key)> changedElsewhere;
    std::set<std::string> refusedKeys;
    bool refusing = false;
};

}  // namespace voxtrench::testing
