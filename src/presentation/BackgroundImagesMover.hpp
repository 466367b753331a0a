#pragma once

#include "core/GameEnum.hpp"
#include "engine/Component.hpp"
#include "engine/Node.hpp"

namespace voxtrench::BackgroundImages {

// Slides the row of backgrounds by one screen, bringing the next or previous level's into view.
class BackgroundImagesMover final : public engine::Component {
public:
    engine::Node* allBackgroundImages = nullptr;

    void Move(LevelSelectDirection direction);
};

}  // namespace voxtrench::BackgroundImages
