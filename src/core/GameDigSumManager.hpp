#pragma once

#include "core/GameEnum.hpp"
#include "engine/SingletonComponent.hpp"

namespace voxtrench {

class GameDigSumManager final : public engine::SingletonComponent<GameDigSumManager> {
public:
    std::int32_t DigSum = 0;

    // A field cleared by its first dig is luck, not a time: such a win keeps no best time, sets
    // no record and goes to no ranking.
    bool IsRankable() const { return DigSum > 1; }
};

}  // namespace voxtrench
