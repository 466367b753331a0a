#pragma once

#include <algorithm>
#include <string_view>

namespace voxtrench {

// A class name of the object store is letters, digits and underscores only: it names a table or an
// address path, so nothing else may reach one.
inline bool IsValidCloudClassName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

}  // namespace voxtrench
