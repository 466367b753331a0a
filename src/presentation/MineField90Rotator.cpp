/*
 * Works out a world rotation a quarter turn from the present one and plays a linear tween towards
 * it, handing the caller's callback to the tween's completion. The level decides which cube turns,
 * and two point nodes give the axis.
 */
#include "presentation/MineField90Rotator.hpp"

#include "core/AnimationConfig.hpp"
#include "core/CurrentLevelManager.hpp"
#include "engine/Log.hpp"
#include "engine/Math.hpp"
#include "engine/Tween.hpp"

namespace voxtrench {
namespace {

// Clockwise as the player sees the cube from above its turning axis.
float QuarterTurnDegrees(Rotate90Direction rotateDirection) {
    switch (rotateDirection) {
        case Rotate90Direction::CLOCKWISE:
            return -90.0f;
        case Rotate90Direction::ANTI_CLOCKWISE:
            return 90.0f;
    }
    // A value outside the enum leaves the target equal to the present rotation.
    return 0.0f;
}

}  // namespace

void MineField90Rotator::Rotate(Rotate90Direction rotateDirection, std::function<void()> callback) {
    engine::Log::Info("Rotate");
    engine::Node& cube = CurrentCube();
    const glm::vec3 axis = point1_1_1->WorldPosition() - point1_2_1->WorldPosition();
    // Multiplying from the left turns about the axis in world space, on top of the present
    // rotation. The target is counted from the moment of the call, so a turn must have ended
    // before the next starts if the cube is to stay on quarter turns.
    const glm::quat target = engine::AngleAxis(QuarterTurnDegrees(rotateDirection), axis) * cube.WorldRotation();
    auto turn = engine::tween::RotateWorld(cube, target, AnimationConfig::Instance()->FieldRotate90Duration);
    turn->SetEase(engine::Ease::Linear).OnComplete(std::move(callback));
    turn->Play();
}

engine::Node& MineField90Rotator::CurrentCube() const {
    switch (CurrentLevelManager::Instance()->CurrentLevel) {
        case GameLevel::NORMAL:
            return *minesField_Normal;
        case GameLevel::HARD:
            return *minesField_Hard;
        case GameLevel::EXPERT:
            return *minesField_Expert;
        default:
            return *minesField_Easy;
    }
}

}  // namespace voxtrench
