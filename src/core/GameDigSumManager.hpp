#pragma once

#include "core/GameEnum.hpp"
#include "engine/SingletonComponent.hpp"

namespace voxtrench {

class GameDigSumManager final : public engine::SingletonComponent<GameDigSumManager> {
public:
    std::int32_t DigSum = 0;
};

}  // namespace voxtrench
