/*
 * Reaches localStorage through small JavaScript functions that catch what the browser throws, so a
 * refusal arrives in C++ as no text, a 0 or an empty list. Texts come back as allocated buffers,
 * which TakeBrowserText copies and frees. News of other tabs runs the other way: the page's
 * storage event calls voxtrench_storage_changed, which hands the key to the one listener that all
 * instances share.
 */
#include "backends/browser/page/BrowserStorage.hpp"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>

#include "backends/browser/page/BrowserText.hpp"

// clang-format off
EM_JS(char*, voxtrench_storage_get, (const char* key), {
    try {
        var value = localStorage.getItem(UTF8ToString(key));
        // Only a missing entry gives null; a stored empty text comes back as an empty string.
        return value === null ? 0 : voxtrenchText(value);
    } catch (e) {
        return 0;
    }
});

EM_JS(int, voxtrench_storage_set, (const char* key, const char* value), {
    try {
        localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(void, voxtrench_storage_remove, (const char* key), {
    try {
        localStorage.removeItem(UTF8ToString(key));
    } catch (e) {
    }
});

EM_JS(char*, voxtrench_storage_keys, (const char* prefix), {
    var start = UTF8ToString(prefix);
    var keys = [];
    try {
        for (var i = 0; i < localStorage.length; ++i) {
            var key = localStorage.key(i);
            if (key !== null && key.startsWith(start)) keys.push(key);
        }
    } catch (e) {
    }
    return voxtrenchText(JSON.stringify(keys));
});
EM_JS(void, voxtrench_storage_listen, (), {
    window.addEventListener("storage", function(event) {
        // Session storage raises the same event, and clearing the storage reports a null key,
        // which names no entry to pass on.
        if (event.storageArea !== localStorage || event.key === null) return;
        // The key's buffer lives only for this call, so a listener that keeps the key must copy
        // it.
        var key = voxtrenchText(event.key);
        _voxtrench_storage_changed(key);
        _free(key);
    });
});
// clang-format on

namespace {

std::function<void(std::string_view key)>& ChangedElsewhere() {
    static std::function<void(std::string_view key)> listener;
    return listener;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void voxtrench_storage_changed(const char* key) {
    if (ChangedElsewhere()) ChangedElsewhere()(key);
}

namespace voxtrench {

std::optional<std::string> BrowserStorage::Get(std::string_view key) const {
    return TakeBrowserText(voxtrench_storage_get(std::string(key).c_str()));
}

bool BrowserStorage::Set(std::string_view key, std::string_view value) {
    return voxtrench_storage_set(std::string(key).c_str(), std::string(value).c_str()) != 0;
}

void BrowserStorage::OnChangedElsewhere(std::function<void(std::string_view key)> listener) {
    // The static's initializer runs once, so a later call replaces the listener without adding a
    // second page handler.
    static const bool listening = (voxtrench_storage_listen(), true);
    (void)listening;
    ChangedElsewhere() = std::move(listener);
}

void BrowserStorage::Remove(std::string_view key) {
    voxtrench_storage_remove(std::string(key).c_str());
}

std::vector<std::string> BrowserStorage::KeysWithPrefix(std::string_view prefix) const {
    const auto text = TakeBrowserText(voxtrench_storage_keys(std::string(prefix).c_str()));
    // The list crosses as one JSON text, so a key may contain any separator. With exceptions off,
    // a bad text parses to a discarded value, which is no array and gives an empty result.
    const auto keys = nlohmann::json::parse(text.value_or("[]"), nullptr, false);
    std::vector<std::string> found;
    if (!keys.is_array()) return found;
    for (const auto& key : keys) {
        if (key.is_string()) found.push_back(key.get<std::string>());
    }
    return found;
}

}  // namespace voxtrench
