#pragma once

// The small state holders through which the game's parts share the current scene, level, mode,
// running animations, dig count, last result and sound switch.
#include "core/AnimatingStateManager.hpp"
#include "core/CurrentBgmSettingManager.hpp"
#include "core/CurrentLevelManager.hpp"
#include "core/CurrentModeManager.hpp"
#include "core/CurrentSceneManager.hpp"
#include "core/GameDigSumManager.hpp"
#include "core/LastGameResultManager.hpp"
