#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace voxtrench {

// A text the page handed over, made by the page's voxtrenchText(): UTF-8 in memory the game frees.
inline std::optional<std::string> TakeBrowserText(char* text) {
    if (text == nullptr) return std::nullopt;
    std::string taken(text);
    std::free(text);
    return taken;
}

}  // namespace voxtrench
