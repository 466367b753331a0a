#pragma once

#include <glm/vec4.hpp>

#include "engine/SingletonComponent.hpp"

namespace voxtrench {

// The colour of the figure on a dug cell with 1 to 6 mined face neighbours; chosen in the scene.
class GameColor final : public engine::SingletonComponent<GameColor> {
public:
    glm::vec4 AroundMines1Color{0.0f};
    glm::vec4 AroundMines2Color{0.0f};
    glm::vec4 AroundMines3Color{0.0f};
    glm::vec4 AroundMines4Color{0.0f};
    glm::vec4 AroundMines5Color{0.0f};
    glm::vec4 AroundMines6Color{0.0f};
};

}  // namespace voxtrench
