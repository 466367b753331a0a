#pragma once

#include "engine/Scene.hpp"
#include "platform/Platform.hpp"
#include "scene/SceneContext.hpp"

namespace voxtrench {

// The main scene is built in this order, which is also the order in which its components start.
// The shared holders and the configuration.
void BuildHolders(SceneContext& context);
// Camera, light, backgrounds, shutter and the four cubes, with the field and stage workers.
void BuildStage(SceneContext& context);
// The main screen's UI and the display set-up.
void BuildGameUI(SceneContext& context);
// The flat map of the cursor's layer beside the cube, and its switch's listener.
void BuildLayerMap(SceneContext& context);
// The overlay panels: information, rules, review and records.
void BuildPanels(SceneContext& context);
// Music and sound effects.
void BuildAudio(SceneContext& context);
// Ranking loader, sharing, advertising and the opener of the game's pages.
void BuildServices(SceneContext& context);

// The "Ranking" scene, loaded on top of the main scene after a clear.
void BuildRankingScene(engine::Scene& scene, Platform& platform);

}  // namespace voxtrench
