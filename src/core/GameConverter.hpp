#pragma once

#include <cstdint>
#include <glm/vec4.hpp>
#include <string>

#include "core/GameEnum.hpp"
#include "core/TimeSpan.hpp"

namespace voxtrench {

// The one place where levels, cube sizes, mine counts, figure colours and times become what the
// player reads.
class GameConverter {
public:
    static std::string ConvertToString(GameLevel gameLevel);
    static std::string ConvertToFieldString(GameLevel gameLevel);
    static std::string ConvertToMinesString(GameLevel gameLevel);
    static glm::vec4 ConvertToColor(std::int32_t aroundMinesSum);
    // minutes:seconds:milliseconds, the hours of the day folded into the minutes; whole days dropped.
    static std::string ConvertToString(TimeSpan timeSpan);
};

}  // namespace voxtrench
