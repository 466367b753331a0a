/*
 * Declares a thin front over two workers, one that lays the backgrounds out and one that slides
 * them; forward declarations keep their headers out of its users.
 */
#pragma once

#include "engine/Component.hpp"

namespace voxtrench::BackgroundImages {

class BackgroundImagesInitializer;
class BackgroundImagesMover;

// The director's way to the level backgrounds.
class BackgroundImagesFacade final : public engine::Component {
public:
    BackgroundImagesInitializer* backgroundImagesInitializer = nullptr;
    BackgroundImagesMover* backgroundImagesMover = nullptr;

    void InitializeBackgroundImages();
    void MoveFollowing();
    void MovePrevious();
};

}  // namespace voxtrench::BackgroundImages
