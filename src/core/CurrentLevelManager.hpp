/*
 * Holds a public GameLevel in a singleton component, EASY until something sets it.
 */
#pragma once

#include "core/GameEnum.hpp"
#include "engine/SingletonComponent.hpp"

namespace voxtrench {

class CurrentLevelManager final : public engine::SingletonComponent<CurrentLevelManager> {
public:
    GameLevel CurrentLevel = GameLevel::EASY;
};

}  // namespace voxtrench
