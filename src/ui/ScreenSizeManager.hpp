#pragma once

#include <cstdint>

#include "engine/SingletonComponent.hpp"

namespace voxtrench {

// The screen's size in pixels as measured at start-up, before the rendering resolution is lowered.
class ScreenSizeManager final : public engine::SingletonComponent<ScreenSizeManager> {
public:
    std::int32_t OriginalScreenWidth = 0;
    std::int32_t OriginalScreenHeight = 0;
};

}  // namespace voxtrench
