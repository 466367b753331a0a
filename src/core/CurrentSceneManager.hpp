/*
 * Holds a public GameScene in a singleton component, TITLE until something sets it.
 */
#pragma once

#include "core/GameEnum.hpp"
#include "engine/SingletonComponent.hpp"

namespace voxtrench {

class CurrentSceneManager final : public engine::SingletonComponent<CurrentSceneManager> {
public:
    GameScene CurrentScene = GameScene::TITLE;
};

}  // namespace voxtrench
