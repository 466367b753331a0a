#include "backends/sqlite/DataFolder.hpp"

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

// The folder itself, or the nearest of its parents that exists: the one a new folder is made in.
std::filesystem::path NearestExisting(const std::filesystem::path& folder) {
    std::filesystem::path existing = folder;
    std::error_code error;
    while (!std::filesystem::exists(existing, error) && existing.has_relative_path())
        existing = existing.parent_path();
    return existing.empty() ? std::filesystem::path(".") : existing;
}

}  // namespace

std::filesystem::path DataFolder() {
    std::filesystem::path folder = DataHome() / kFolderName;
    if (const auto problem = MakePrivateFolder(folder)) engine::Log::PlayerError(*problem);
    return folder;
}

std::optional<std::string> DataFolderProblem(const std::filesystem::path& folder) {
    if (folder.empty()) return "is empty; a data folder needs a name";
    const std::filesystem::path existing = NearestExisting(folder);
    // Where a folder is still to be made, the problem is with the parent it would be made in.
    const std::string parent = existing == folder ? std::string() : existing.string() + " ";
    const std::string failure = existing == folder ? "" : "cannot be made: ";
    std::error_code error;
    if (!std::filesystem::is_directory(existing, error)) return failure + parent + "is not a folder";
    if (access(existing.c_str(), W_OK | X_OK) != 0)
        return failure + parent + "cannot be written (" + std::strerror(errno) + ")";
    return std::nullopt;
}

// std::filesystem::create_directories cannot choose the mode, so each missing level is made here.
std::optional<std::string> MakePrivateFolder(const std::filesystem::path& folder) {
    std::filesystem::path partial;
    for (const std::filesystem::path& part : folder) {
        partial /= part;
        if (mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST)
            return "cannot create folder " + partial.string() + ": " + std::strerror(errno);
    }
    return std::nullopt;
}

}  // namespace voxtrench
