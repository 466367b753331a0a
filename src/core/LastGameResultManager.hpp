/*
 * Holds the outcome that the director writes on a win or a loss.
 */
#pragma once

#include "core/GameEnum.hpp"
#include "engine/SingletonComponent.hpp"

namespace voxtrench {

class LastGameResultManager final : public engine::SingletonComponent<LastGameResultManager> {
public:
    bool isNewRecord = false;
    GameResult lastGameResult = GameResult::WIN;
};

}  // namespace voxtrench
