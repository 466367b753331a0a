#pragma once

#include <string_view>
#include <vector>

namespace voxtrench {

// The name of every setting the game reads, whichever part reads it and whether or not this run
// gets to it (the online ranking's key is a setting even when no address is given), so that only
// a name no part knows is warned about.
std::vector<std::string_view> SettingNames();

}  // namespace voxtrench
