/*
 * Takes the first canvas in scene order, and falls back to 1080 by 1920 when there is none.
 */
#include "app/session/CanvasSize.hpp"

#include "engine/ui/Canvas.hpp"

namespace voxtrench {

glm::vec2 CanvasSize(const engine::Runtime& runtime) {
    for (const auto& scene : runtime.Scenes()) {
        for (const engine::Canvas* canvas : scene->FindComponents<engine::Canvas>())
            return canvas->size;
    }
    return {1080.0f, 1920.0f};
}

}  // namespace voxtrench
