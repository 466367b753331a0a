/*
 * Works out the per-user folder for the game's files and creates it. The base comes from
 * XDG_DATA_HOME, then HOME, then the password database, and the first usable answer wins. With
 * HOME=/home/u and no XDG_DATA_HOME the result is /home/u/.local/share/voxtrench.
 */
#include "backends/desktop/DataFolder.hpp"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/Log.hpp"

namespace voxtrench {
namespace {

constexpr const char* kFolderName = "voxtrench";

// The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
std::filesystem::path AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    // Unset, empty and relative values all come back as an empty path, which callers read as "try
    // the next source".
    if (value == nullptr) return {};
    std::filesystem::path path(value);
    return path.is_absolute() ? path : std::filesystem::path();
}

std::filesystem::path HomeFolder() {
    std::filesystem::path home = AbsoluteFromEnvironment("HOME");
    if (!home.empty()) return home;
    const passwd* entry = getpwuid(getuid());
    return entry != nullptr && entry->pw_dir != nullptr ? std::filesystem::path(entry->pw_dir)
                                                        : std::filesystem::path();
}

std::filesystem::path DataHome() {
    std::filesystem::path dataHome = AbsoluteFromEnvironment("XDG_DATA_HOME");
    return dataHome.empty() ? HomeFolder() / ".local" / "share" : dataHome;
}

// std::filesystem::create_directories cannot choose the mode, so each missing level is made here.
bool CreatePrivateFolders(const std::filesystem::path& folder) {
    std::filesystem::path partial;
    for (const std::filesystem::path& part : folder) {
        // For /home/u this grows through "/", "/home" and "/home/u". Levels that exist report
        // EEXIST and keep the mode they have.
        partial /= part;
        if (mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
            engine::Log::Error("cannot create folder " + partial.string() + ": " + std::strerror(errno));
            return false;
        }
    }
    return true;
}

}  // namespace

std::filesystem::path DataFolder() {
    std::filesystem::path folder = DataHome() / kFolderName;
    CreatePrivateFolders(folder);
    return folder;
}

}  // namespace voxtrench
