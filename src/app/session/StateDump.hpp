#pragma once

#include <nlohmann/json.hpp>

namespace voxtrench {

// The game's state as the holders keep it: scene, level, cursor, board, timer, flags, results.
nlohmann::json DumpHolders();

}  // namespace voxtrench
