#pragma once

#include <string_view>
#include <vector>

#include "core/GameConfig.hpp"
#include "platform/Settings.hpp"

namespace voxtrench {

// Replaces the configuration's accounts, unit ids, store ids and addresses with those the settings
// give; a setting present with an empty value empties its field, which switches off what needs it.
// TestDeviceIDs is a comma-separated list. Every other field keeps the game's default.
void ApplySettings(GameConfig& config, const Settings& settings);
// The names of the settings ApplySettings reads.
std::vector<std::string_view> GameConfigSettingNames();

}  // namespace voxtrench
