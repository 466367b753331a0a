/*
 * Reads the locale from environment variables by prefix: LC_ALL=en_US with LANG=ja_JP gives false,
 * since LC_ALL decides first.
 */
#include "app/desktop/SystemLanguage.hpp"

#include <cstdlib>
#include <string_view>

namespace voxtrench {

bool SystemLanguageIsJapanese() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return std::string_view(value).starts_with("ja");
    }
    return false;
}

}  // namespace voxtrench
