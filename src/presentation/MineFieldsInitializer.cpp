/*
 * Sets the four cubes in a row at one depth, with the easy level's UI at the same position as its
 * cube.
 */
#include "presentation/MineFieldsInitializer.hpp"

namespace voxtrench {

void MineFieldsInitializer::Initialize() {
    constexpr float kDepth = -300.0f;
    const float width = static_cast<float>(display->ScreenWidth());
    minesField_Easy->localPosition = {0.0f, 0.0f, kDepth};
    gameUI_Easy->localPosition = {0.0f, 0.0f, kDepth};
    // For a width of 1000 the cubes stand at x 0, 1500, 3000 and 4500; MineFieldsMover steps by
    // the same 1.5 widths.
    minesField_Normal->localPosition = {1.5f * width, 0.0f, kDepth};
    minesField_Hard->localPosition = {3.0f * width, 0.0f, kDepth};
    minesField_Expert->localPosition = {4.5f * width, 0.0f, kDepth};
}

}  // namespace voxtrench
