/*
 * Moves the shutter vertically at constant speed: Close drops it to y 0 and Open lifts it to the
 * height it had when Close was called. That height is kept in originY, so a Close has to come
 * before the first Open.
 */
#include "presentation/ShutterMover.hpp"

#include <cstdio>
#include <string>

#include "core/AnimationConfig.hpp"
#include "engine/Log.hpp"
#include "engine/Tween.hpp"

namespace voxtrench::ShutterImage {
namespace {

// With %g whole values lose their decimals: 1280 is written as "1280".
std::string Text(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

std::string Text(const glm::vec3& position) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", static_cast<double>(position.x),
                  static_cast<double>(position.y), static_cast<double>(position.z));
    return text;
}

}  // namespace

void ShutterMover::Close() {
    engine::Log::Info("Close");
    // Read before the drop begins. A Close called with the shutter already at 0 would store 0 and
    // leave Open nothing to lift.
    originY = shutter->localPosition.y;
    engine::Node& node = *shutter;
    auto drop = engine::tween::MoveLocalY(node, 0.0f, AnimationConfig::Instance()->ShutterMoveDuration);
    drop->SetEase(engine::Ease::Linear).OnComplete([&node] { engine::Log::Info("wa : " + Text(node.localPosition)); });
    drop->Play();
    engine::Log::Info("originY : " + Text(originY));
}

void ShutterMover::Open() {
    engine::Log::Info("Open");
    auto lift = engine::tween::MoveLocalY(*shutter, originY, AnimationConfig::Instance()->ShutterMoveDuration);
    lift->SetEase(engine::Ease::Linear);
    Play(lift);
}

void ShutterMover::Stop() {
    if (moving_) moving_->Kill();
}

void ShutterMover::Play(std::shared_ptr<engine::Tween> move) {
    // The old move is killed before its handle is replaced, as it could not be reached afterwards.
    Stop();
    moving_ = std::move(move);
    moving_->Play();
}

}  // namespace voxtrench::ShutterImage
