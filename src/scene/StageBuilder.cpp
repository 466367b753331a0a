#include <algorithm>
#include <cmath>
#include <string>

#include "core/GameConfig.hpp"
#include "engine/Math.hpp"
#include "engine/render/AssetStore.hpp"
#include "engine/render/Renderers.hpp"
#include "engine/render/Shapes.hpp"
#include "presentation/BackgroundImagesFacade.hpp"
#include "presentation/BackgroundImagesInitializer.hpp"
#include "presentation/BackgroundImagesMover.hpp"
#include "presentation/ShutterImageFacade.hpp"
#include "presentation/ShutterMover.hpp"
#include "presentation/SpotLightRandomMover.hpp"
#include "scene/Builders.hpp"
#include "scene/StageParts.hpp"
#include "scene/StageSprites.hpp"

namespace voxtrench {
namespace {

constexpr float kFieldOfViewDegrees = 60.0f;
// Behind the cubes (z -300) and behind the launch shutter (z 100).
constexpr float kBackdropDepth = 500.0f;
// The backgrounds and the shutter are planes this many units across before they are scaled.
constexpr float kPictureSize = 10.0f;

// The stage is made for upright 9:16 phones: on those, and on wider screens, the camera stands
// where one unit is one pixel at z = 0. A taller screen sees as much of the stage's height as a
// 9:16 one of its width, so that the shutter, whose depth and height are fixed, still stays out of
// sight at rest and fills the view when it falls.
float CameraDistance(const Display& display) {
    constexpr float kPhoneShape = 16.0f / 9.0f;
    const float framedHeight =
        std::min(static_cast<float>(display.ScreenHeight()), static_cast<float>(display.ScreenWidth()) * kPhoneShape);
    return framedHeight * 0.5f / std::tan(glm::radians(kFieldOfViewDegrees * 0.5f));
}

// Pictures lie in their node's X-Z plane; this stands them up to face the camera, +Z up.
glm::quat FacingCamera() {
    return engine::QuatFromEuler({-90.0f, 0.0f, 0.0f});
}

void BuildCamera(SceneContext& context) {
    engine::Node& node = context.scene.CreateNode("Main Camera");
    node.localPosition = {0.0f, 0.0f, -CameraDistance(context.platform.display)};
    node.AddComponent<engine::Camera>().fieldOfViewDegrees = kFieldOfViewDegrees;
}

void BuildSpotLight(SceneContext& context) {
    engine::Node& node = context.scene.CreateNode("Spot Light");
    node.localPosition = {0.0f, 0.0f, -1000.0f};
    auto& light = node.AddComponent<engine::SpotLight>();
    light.color = {1.0f, 0.96f, 0.88f};
    light.intensity = 1.2f;
    node.AddComponent<SpotLight::SpotLightRandomMover>().display = &context.platform.display;
}

// A level background or the shutter: a plane wearing its own picture, from a texture or painted
// across its corners.
engine::Node& BuildPicture(SceneContext& context, engine::AssetStore& assets, const engine::Mesh& plane,
                           const std::string& name, const engine::Sprite* texture, engine::Node* parent) {
    engine::Node& node = context.scene.CreateNode(name, parent);
    node.localRotation = FacingCamera();
    auto& renderer = node.AddComponent<engine::MeshRenderer>();
    renderer.mesh = &plane;
    engine::Material material;
    material.name = name;
    // Lit a little from within, so that the wandering spotlight never leaves a level in the dark.
    material.emission = glm::vec3(0.25f);
    material.texture = texture;
    renderer.material = &assets.Add(std::move(material));
    return node;
}

struct Backgrounds {
    engine::Node* all;
    engine::Node* easy;
    engine::Node* normal;
    engine::Node* hard;
    engine::Node* expert;
};

// The row of level backgrounds, behind everything. The backdrop is scaled so that a background
// of one screen in its own units fills the screen at its depth; the row and its slide keep
// screen units.
Backgrounds BuildBackgroundRow(SceneContext& context, engine::AssetStore& assets) {
    engine::Node& backdrop = context.scene.CreateNode("Backdrop");
    backdrop.localPosition = {0.0f, 0.0f, kBackdropDepth};
    const float distance = CameraDistance(context.platform.display);
    backdrop.localScale = glm::vec3((distance + kBackdropDepth) / distance);
    engine::Node& all = context.scene.CreateNode("AllBackgroundImages", &backdrop);
    auto picture = [&](const char* name, glm::vec3 top, glm::vec3 bottom) {
        const engine::Mesh& painted = assets.Add(MakeBackgroundPlane(name, kPictureSize, top, bottom));
        return &BuildPicture(context, assets, painted, name, nullptr, &all);
    };
    return {&all, picture("BackgroundImage_Easy", {0.55f, 0.8f, 0.95f}, {0.85f, 0.95f, 0.85f}),
            picture("BackgroundImage_Normal", {0.2f, 0.55f, 0.6f}, {0.6f, 0.85f, 0.8f}),
            picture("BackgroundImage_Hard", {0.3f, 0.22f, 0.5f}, {0.7f, 0.55f, 0.75f}),
            picture("BackgroundImage_Expert", {0.35f, 0.08f, 0.1f}, {0.85f, 0.45f, 0.3f})};
}

void BuildScenery(SceneContext& context, engine::AssetStore& assets) {
    const engine::Mesh& plane = assets.Add(engine::MakePlane("Plane", kPictureSize));
    const Backgrounds backgrounds = BuildBackgroundRow(context, assets);
    engine::Node& shutter = BuildPicture(context, assets, plane, "Shutter", &assets.Add(MakeShutterSprite()), nullptr);
    // Out of sight above the screen, in front of everything, until the launch moves it.
    shutter.localPosition = {0.0f, 1280.0f, GameConfig::Instance()->ShutterPositionZ};

    engine::Node& manager = context.scene.CreateNode("BackgroundImagesManager");
    auto& initializer = manager.AddComponent<BackgroundImages::BackgroundImagesInitializer>();
    initializer.backgroundImage_Easy = backgrounds.easy;
    initializer.backgroundImage_Normal = backgrounds.normal;
    initializer.backgroundImage_Hard = backgrounds.hard;
    initializer.backgroundImage_Expert = backgrounds.expert;
    initializer.shutterImage = &shutter;
    initializer.display = &context.platform.display;
    auto& mover = manager.AddComponent<BackgroundImages::BackgroundImagesMover>();
    mover.allBackgroundImages = backgrounds.all;
    auto& backgroundFacade = manager.AddComponent<BackgroundImages::BackgroundImagesFacade>();
    backgroundFacade.backgroundImagesInitializer = &initializer;
    backgroundFacade.backgroundImagesMover = &mover;
    context.facades.backgroundImagesFacade = &backgroundFacade;

    engine::Node& shutterManager = context.scene.CreateNode("ShutterImageManager");
    auto& shutterMover = shutterManager.AddComponent<ShutterImage::ShutterMover>();
    shutterMover.shutter = &shutter;
    auto& shutterFacade = shutterManager.AddComponent<ShutterImage::ShutterImageFacade>();
    shutterFacade.shutterMover = &shutterMover;
    shutterFacade.shutterObject = &shutter;
    shutterFacade.display = &context.platform.display;
    context.facades.shutterImageFacade = &shutterFacade;
}

}  // namespace

void BuildStage(SceneContext& context) {
    engine::Scene& scene = context.scene;
    auto& assets = scene.CreateNode("StageAssets").AddComponent<engine::AssetStore>();
    BuildCamera(context);
    BuildSpotLight(context);
    BuildScenery(context, assets);
    engine::Node& rotationOrigin = scene.CreateNode("RotationOrigin");
    BuildMineFields(context, assets, rotationOrigin);
}

}  // namespace voxtrench
