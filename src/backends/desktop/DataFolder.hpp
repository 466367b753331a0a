#pragma once

#include <filesystem>

namespace voxtrench {

// Where the game keeps what it writes: $XDG_DATA_HOME/voxtrench/, else
// $HOME/.local/share/voxtrench/. The folder and any missing parents are created private to the
// user (0700), since they hold the player's records. A folder that cannot be created is logged and
// its path still returned, so the caller's own open reports the failure in context.
std::filesystem::path DataFolder();

}  // namespace voxtrench
