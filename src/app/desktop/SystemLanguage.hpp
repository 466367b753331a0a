#pragma once

namespace voxtrench {

// Whether the locale the process runs in is Japanese, by the first of LC_ALL, LC_MESSAGES and LANG
// that is set and not empty.
bool SystemLanguageIsJapanese();

}  // namespace voxtrench
