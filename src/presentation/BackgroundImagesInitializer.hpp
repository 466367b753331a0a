#pragma once

#include "engine/Component.hpp"
#include "engine/Node.hpp"
#include "platform/Display.hpp"

namespace voxtrench::BackgroundImages {

// Makes each level's background one screen big and stands them in a row, one screen apart;
// sizes the shutter's picture too.
class BackgroundImagesInitializer final : public engine::Component {
public:
    engine::Node* backgroundImage_Easy = nullptr;
    engine::Node* backgroundImage_Normal = nullptr;
    engine::Node* backgroundImage_Hard = nullptr;
    engine::Node* backgroundImage_Expert = nullptr;
    engine::Node* shutterImage = nullptr;
    const Display* display = nullptr;

    void Initialize();
};

}  // namespace voxtrench::BackgroundImages
