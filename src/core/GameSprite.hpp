#pragma once

#include "engine/SingletonComponent.hpp"
#include "engine/Sprite.hpp"

namespace voxtrench {

// The sound button's pictures; chosen in the scene.
class GameSprite final : public engine::SingletonComponent<GameSprite> {
public:
    const engine::Sprite* bgmOnSprite = nullptr;
    const engine::Sprite* bgmOffSprite = nullptr;
};

}  // namespace voxtrench
