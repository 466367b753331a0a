#include "presentation/BackgroundImagesInitializer.hpp"

#include <string>

#include "engine/Log.hpp"

namespace voxtrench::BackgroundImages {

void BackgroundImagesInitializer::Initialize() {
    const int width = display->ScreenWidth();
    const int height = display->ScreenHeight();
    engine::Log::Info("Screen Width : " + std::to_string(width) + "*" + std::to_string(height));

    // The pictures are planes of 10 by 10 units, so a tenth of the screen's pixels in each
    // direction makes them one screen big.
    const glm::vec3 screen(static_cast<float>(width / 10), 1.0f, static_cast<float>(height / 10));
    for (engine::Node* background :
         {backgroundImage_Easy, backgroundImage_Normal, backgroundImage_Hard, backgroundImage_Expert}) {
        background->localScale = screen;
    }
    shutterImage->localScale = {1.5f * static_cast<float>(width / 10), 1.0f, 128.0f};

    const float w = static_cast<float>(width);
    backgroundImage_Normal->localPosition = {w, 0.0f, 0.0f};
    backgroundImage_Hard->localPosition = {2.0f * w, 0.0f, 0.0f};
    backgroundImage_Expert->localPosition = {3.0f * w, 0.0f, 0.0f};
}

}  // namespace voxtrench::BackgroundImages
