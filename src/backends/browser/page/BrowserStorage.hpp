#pragma once

#include "backends/browser/KeyValueStorage.hpp"

namespace voxtrench {

// The page's localStorage. A browser that refuses it (private modes, storage switched off) reads
// as empty and refuses every write, so the game runs on and keeps nothing.
class BrowserStorage final : public KeyValueStorage {
public:
    std::optional<std::string> Get(std::string_view key) const override;
    bool Set(std::string_view key, std::string_view value) override;
    void Remove(std::string_view key) override;
    std::vector<std::string> KeysWithPrefix(std::string_view prefix) const override;
    // The page's storage events, which the browser sends to every tab of the site but the one
    // that wrote.
    void OnChangedElsewhere(std::function<void(std::string_view key)> listener) override;
};

}  // namespace voxtrench
