#pragma once

#include "director/DirectorFacades.hpp"
#include "engine/Scene.hpp"
#include "platform/Platform.hpp"

namespace voxtrench {

// What the builders of the main scene share while they build it. Each builder adds its part of
// the scene, leaves its facade for the director and points its buttons at the director.
struct SceneContext {
    engine::Scene& scene;
    Platform& platform;
    // Made before the builders run and added to the scene after them; none when a test builds
    // only a part of the scene.
    GameDirectorFacade* director = nullptr;

    // The root of the main screen's UI, a Canvas 1080 units wide.
    engine::Node* canvas = nullptr;

    DirectorFacades facades = {};
};

}  // namespace voxtrench
