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
// The backgrounds and the shutter are planes this many units across before they are scaled.
constexpr float kPictureSize = 10.0f;

// The stage is made for upright 9:16 phones: on those, and on wider screens, the view frame
// holds the screen as it is at one unit a pixel. A taller screen sees as much of the stage's height
// as a 9:16 one of its width, so that the shutter, whose depth and height are fixed, still stays
// out of sight at rest and fills the view when it falls, and the cubes fill the same share of
// the screen's width.
float FramedHeight(const Display& display) {
    constexpr float kPhoneShape = 16.0f / 9.0f;
    return std::min(static_cast<float>(display.ScreenHeight()),
                    static_cast<float>(display.ScreenWidth()) * kPhoneShape);
}

float CameraDistance(const Display& display) {
    return FramedHeight(display) * 0.5f / std::tan(glm::radians(kFieldOfViewDegrees * 0.5f));
}

// Seen from straight ahead, the cubes' default turn lines them up almost along a body diagonal:
// a diagonal step barely moves the cursor and inner cells hide behind each other. The camera looks
// down on them instead, from a distance that gives a cube the same share of every screen; it
// stands off their centre so that they sit left of the middle, between the top strip and the pad,
// leaving the band's right side free.
constexpr float kCameraPitchDegrees = 26.0f;
// On a 9:16 screen.
constexpr float kCubeDistance = 1640.0f;
// Where the cubes' centre lies on screen, from the screen's centre, in heights of a 9:16 frame.
constexpr glm::vec2 kCubesOnScreen{-0.094f, 0.094f};
// Where a cube stands in play.
constexpr glm::vec3 kCubesCentre{0.0f, 0.0f, -300.0f};
// How far behind the cubes the backgrounds hang: behind the launch shutter too.
constexpr float kBackdropBehindCubes = 600.0f;

float CubeDistance(const Display& display) {
    if (FramedHeight(display) <= 0.0f) return kCubeDistance;
    return kCubeDistance * static_cast<float>(display.ScreenHeight()) / FramedHeight(display);
}

// Pictures lie in their node's X-Z plane; this stands them up to face the camera, +Z up.
glm::quat FacingCamera() {
    return engine::QuatFromEuler({-90.0f, 0.0f, 0.0f});
}

engine::Node& BuildCamera(SceneContext& context) {
    engine::Node& node = context.scene.CreateNode("Main Camera");
    node.localRotation = engine::QuatFromEuler({kCameraPitchDegrees, 0.0f, 0.0f});
    const float unitsPerFrame = 2.0f * std::tan(glm::radians(kFieldOfViewDegrees * 0.5f)) * kCubeDistance;
    const glm::vec2 aside = -kCubesOnScreen * unitsPerFrame;
    node.localPosition = kCubesCentre + node.localRotation * glm::vec3(aside, -CubeDistance(context.platform.display));
    node.AddComponent<engine::Camera>().fieldOfViewDegrees = kFieldOfViewDegrees;
    return node;
}

// The backgrounds and the shutter fill the view whatever way the camera looks: they hang from it,
// in a frame where the camera stands one pixel per unit away from z = 0 and looks along +z.
engine::Node& BuildViewFrame(SceneContext& context, engine::Node& camera) {
    engine::Node& frame = context.scene.CreateNode("ViewFrame", &camera);
    frame.localPosition = {0.0f, 0.0f, CameraDistance(context.platform.display)};
    return frame;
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
Backgrounds BuildBackgroundRow(SceneContext& context, engine::AssetStore& assets, engine::Node& frame) {
    engine::Node& backdrop = context.scene.CreateNode("Backdrop", &frame);
    const float distance = CameraDistance(context.platform.display);
    const float depth = CubeDistance(context.platform.display) + kBackdropBehindCubes;
    backdrop.localPosition = {0.0f, 0.0f, depth - distance};
    backdrop.localScale = glm::vec3(depth / distance);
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

void BuildScenery(SceneContext& context, engine::AssetStore& assets, engine::Node& frame) {
    const engine::Mesh& plane = assets.Add(engine::MakePlane("Plane", kPictureSize));
    const Backgrounds backgrounds = BuildBackgroundRow(context, assets, frame);
    engine::Node& shutter = BuildPicture(context, assets, plane, "Shutter", &assets.Add(MakeShutterSprite()), &frame);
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
    engine::Node& camera = BuildCamera(context);
    BuildSpotLight(context);
    BuildScenery(context, assets, BuildViewFrame(context, camera));
    // Flags, bombs and figures keep this turn: they face the camera.
    engine::Node& rotationOrigin = scene.CreateNode("RotationOrigin");
    rotationOrigin.localRotation = camera.localRotation;
    BuildMineFields(context, assets, rotationOrigin);
}

}  // namespace voxtrench
