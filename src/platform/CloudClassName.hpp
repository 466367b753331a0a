#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace voxtrench {

// A class name of the object store is letters, digits and underscores only: it names a table or an
// address path, so nothing else may reach one.
inline bool IsValidCloudClassName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// An object id is what the stores themselves give, such as "Xy12AbC9zQ": the same letters as a class
// name, short enough to keep in the preferences and to send back in an address.
constexpr std::size_t kLongestCloudObjectId = 64;

inline bool IsValidCloudObjectId(std::string_view id) {
    return id.size() <= kLongestCloudObjectId && IsValidCloudClassName(id);
}

}  // namespace voxtrench
