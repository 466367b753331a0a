#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace voxtrench {

// A page's persistent text storage, as the browser's localStorage offers it: texts under text
// keys, kept for the site across visits.
class KeyValueStorage {
public:
    virtual ~KeyValueStorage() = default;
    virtual std::optional<std::string> Get(std::string_view key) const = 0;
    // False when the browser refused the write, most often because the site's quota is full.
    virtual bool Set(std::string_view key, std::string_view value) = 0;
    virtual void Remove(std::string_view key) = 0;
    virtual std::vector<std::string> KeysWithPrefix(std::string_view prefix) const = 0;
    // Called with the key of an entry that another tab of the site changed; an empty listener
    // stops the calls.
    virtual void OnChangedElsewhere(std::function<void(std::string_view key)> listener) = 0;
};

}  // namespace voxtrench
