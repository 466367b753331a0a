/*
 * Lets a light wander by changing its node's world rotation a little on each update. Start draws
 * the first orientation, speeds and directions; after that each update steps first and then checks
 * the bounds against the new angles. The direction fields decide the sign of the speeds, so a
 * bounce only has to flip a direction and draw a new speed.
 */
#include "presentation/SpotLightRandomMover.hpp"

#include <cmath>

#include "core/GameConfig.hpp"
#include "engine/Math.hpp"
#include "engine/Node.hpp"
#include "engine/Runtime.hpp"

namespace voxtrench::SpotLight {

void SpotLightRandomMover::Start() {
    const GameConfig& config = *GameConfig::Instance();
    engine::RandomStream& random = GetRuntime().Random();
    speedX = DrawSpeed();
    speedY = DrawSpeed();
    lrDirection = static_cast<SpotLightLRDirection>(random.Range(0, 2));
    udDirection = static_cast<SpotLightUDDirection>(random.Range(0, 2));
    const float tilt = random.Range(config.SpotLightMinX, config.SpotLightMaxX);
    const float turn = random.Range(config.SpotLightMinY, config.SpotLightMaxY);
    GetNode().SetWorldRotation(engine::QuatFromEuler({tilt, turn, 0.0f}));
    display->SetPixelLightCount(5);
    // Read once, after the light has been placed, so a later change of the setting has no effect
    // here.
    still_ = GetRuntime().ReducedMotion();
}

// A step per frame, not per second: the light moves by frames whatever their length.
void SpotLightRandomMover::Update(float /*dt*/) {
    if (still_) return;
    Step();
    Bounce();
}

float SpotLightRandomMover::DrawSpeed() {
    const GameConfig& config = *GameConfig::Instance();
    return GetRuntime().Random().Range(config.SpotLightSpeedMin, config.SpotLightSpeedMax);
}

void SpotLightRandomMover::Step() {
    const glm::vec3 angles = engine::EulerFromQuat(GetNode().WorldRotation());
    // Signs are rebuilt each frame: a speedY of -0.3 heading LEFT becomes 0.3, then -0.3 again,
    // instead of alternating.
    speedY = std::abs(speedY);
    speedX = std::abs(speedX);
    if (lrDirection == SpotLightLRDirection::LEFT) speedY = -speedY;
    if (udDirection == SpotLightUDDirection::UP) speedX = -speedX;
    GetNode().SetWorldRotation(engine::QuatFromEuler({angles.x + speedX, angles.y + speedY, angles.z}));
}

// Angles come back in [0, 360), so a bound below zero is met above 180 degrees.
void SpotLightRandomMover::Bounce() {
    const GameConfig& config = *GameConfig::Instance();
    const glm::vec3 angles = engine::EulerFromQuat(GetNode().WorldRotation());
    const float tilt = angles.x;
    const float turn = angles.y;
    // The direction is tested as well, so a light still outside after turning back does not flip
    // again. With a SpotLightMaxY of 30, a turn of 31 heading RIGHT becomes LEFT, and 30.5 on the
    // next frame changes nothing.
    if (lrDirection == SpotLightLRDirection::RIGHT && turn < 180.0f && turn > config.SpotLightMaxY) {
        lrDirection = SpotLightLRDirection::LEFT;
        speedY = DrawSpeed();
    } else if (turn > 180.0f && lrDirection == SpotLightLRDirection::LEFT && turn < config.SpotLightMinY + 360.0f) {
        lrDirection = SpotLightLRDirection::RIGHT;
        speedY = DrawSpeed();
    }
    // Checked apart from the turn, so both axes can reverse in the same frame.
    if (udDirection == SpotLightUDDirection::DOWN && tilt < 180.0f && tilt > config.SpotLightMaxX) {
        udDirection = SpotLightUDDirection::UP;
        speedX = DrawSpeed();
    } else if (tilt > 180.0f && udDirection == SpotLightUDDirection::UP && tilt < config.SpotLightMinX + 360.0f) {
        udDirection = SpotLightUDDirection::DOWN;
        speedX = DrawSpeed();
    }
}

}  // namespace voxtrench::SpotLight
