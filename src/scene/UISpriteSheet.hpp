#pragma once

#include "engine/Component.hpp"
#include "engine/Sprite.hpp"

namespace voxtrench {

// The main screen's pictures, drawn by code in white so that each image tints them: the two
// level arrows, the sound button's on and off faces, the share button's frame and the layer map's
// cursor ring. They live as long
// as the scene.
class UISpriteSheet final : public engine::Component {
public:
    UISpriteSheet();

    engine::Sprite arrowLeft;
    engine::Sprite arrowRight;
    engine::Sprite soundOn;
    engine::Sprite soundOff;
    engine::Sprite frame;
    engine::Sprite ring;
    engine::Sprite roundRing;

    static constexpr int kSize = 64;
};

}  // namespace voxtrench
