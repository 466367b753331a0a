/*
 * Turns levels, mine counts, neighbour counts and times into display text and colours. The
 * functions keep no state of their own, but mine counts and colours come from the GameConfig and
 * GameColor singletons, which must exist before those calls.
 */
#include "core/GameConverter.hpp"

#include <cstdio>

#include "core/EnumNames.hpp"
#include "core/GameColor.hpp"
#include "core/GameConfig.hpp"

namespace voxtrench {

std::string GameConverter::ConvertToString(GameLevel gameLevel) {
    return std::string(EnumName(gameLevel));
}

// These sizes are written out, not built from GameConfig's edges, so a changed edge must be
// changed here as well.
std::string GameConverter::ConvertToFieldString(GameLevel gameLevel) {
    switch (gameLevel) {
        case GameLevel::EASY:
            return "2x2x2";
        case GameLevel::NORMAL:
            return "3x3x3";
        case GameLevel::HARD:
            return "4x4x4";
        case GameLevel::EXPERT:
            return "5x5x5";
    }
    return {};
}

std::string GameConverter::ConvertToMinesString(GameLevel gameLevel) {
    switch (gameLevel) {
        case GameLevel::EASY:
        case GameLevel::NORMAL:
        case GameLevel::HARD:
        case GameLevel::EXPERT:
            // Read at each call, so it shows the count after GameConfig has clamped it.
            return std::to_string(GameConfig::Instance()->MinesSum(gameLevel));
    }
    return {};
}

glm::vec4 GameConverter::ConvertToColor(std::int32_t aroundMinesSum) {
    const GameColor& colors = *GameColor::Instance();
    switch (aroundMinesSum) {
        case 1:
            return colors.AroundMines1Color;
        case 2:
            return colors.AroundMines2Color;
        case 3:
            return colors.AroundMines3Color;
        case 4:
            return colors.AroundMines4Color;
        case 5:
            return colors.AroundMines5Color;
        case 6:
            return colors.AroundMines6Color;
        default:
            // A count of 0, or one beyond 6, gives all zeros, alpha included.
            return glm::vec4(0.0f);
    }
}

// A second is 10,000,000 ticks. For 37,234,560,000 ticks the parts are 1 hour, 2 minutes, 3
// seconds and 456 milliseconds, printed as "62:03:456". Minutes are padded to two digits but can
// reach 1439.
std::string GameConverter::ConvertToString(TimeSpan timeSpan) {
    const std::int64_t ticks = timeSpan.ticks;
    const std::int64_t hours = (ticks / 36'000'000'000LL) % 24;
    const std::int64_t minutes = (ticks / 600'000'000LL) % 60;
    const std::int64_t seconds = (ticks / 10'000'000LL) % 60;
    const std::int64_t milliseconds = (ticks / 10'000LL) % 1000;
    char text[48];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%03lld", static_cast<long long>(hours * 60 + minutes),
                  static_cast<long long>(seconds), static_cast<long long>(milliseconds));
    return text;
}

}  // namespace voxtrench
