#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace voxtrench {

// Where the game keeps what it writes: $XDG_DATA_HOME/voxtrench/, else
// $HOME/.local/share/voxtrench/. The folder and any missing parents are created private to the
// user (0700), since they hold the player's records. A folder that cannot be created is logged and
// its path still returned, so the caller's own open reports the failure in context.
std::filesystem::path DataFolder();

// Why `folder` cannot be a data folder, in a few words that follow its name, or none: an empty
// name, a file where a folder should be, a place the user may not write. Nothing is written to
// find out, so a refused folder leaves no trace.
std::optional<std::string> DataFolderProblem(const std::filesystem::path& folder);

// Makes `folder` and any missing parents private to the user (0700). Returns the problem, naming
// the level that could not be made, if the folder is not there.
std::optional<std::string> MakePrivateFolder(const std::filesystem::path& folder);

}  // namespace voxtrench
