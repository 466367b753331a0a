#include "presentation/MineFieldsAutomaticallyRotator.hpp"

#include "core/AnimationConfig.hpp"
#include "engine/Log.hpp"
#include "engine/Math.hpp"
#include "engine/Runtime.hpp"

namespace voxtrench {

void MineFieldsAutomaticallyRotator::Rotate() {
    engine::Log::Info("Rotate");
    // With reduced motion the cubes on the title stay as they are.
    if (GetRuntime().ReducedMotion()) return;
    const AnimationConfig& config = *AnimationConfig::Instance();
    const glm::vec3 axis = point1_1_1->WorldPosition() - point1_2_1->WorldPosition();
    seq_easy = Spin(*minesField_Easy, axis, config.AutoRotateSpeed_Easy);
    seq_normal = Spin(*minesField_Normal, axis, config.AutoRotateSpeed_Normal);
    seq_hard = Spin(*minesField_Hard, axis, config.AutoRotateSpeed_Hard);
    seq_expert = Spin(*minesField_Expert, axis, config.AutoRotateSpeed_Expert);
    for (const auto& sequence : {seq_easy, seq_normal, seq_hard, seq_expert})
        sequence->Play();
}

void MineFieldsAutomaticallyRotator::StopRotate() {
    engine::Log::Info("StopRotate");
    for (const auto& sequence : {seq_easy, seq_normal, seq_hard, seq_expert}) {
        // The fields are empty until the first Rotate, so stopping before then does nothing.
        if (sequence) sequence->Kill();
    }
}

std::shared_ptr<engine::Sequence> MineFieldsAutomaticallyRotator::Spin(engine::Node& cube, const glm::vec3& axis,
                                                                       float quarterTurnSeconds) const {
    // Four quarter turns end where they began (Q360 is the identity turn), so the loop restarts
    // without a jump and the spin keeps one speed.
    const glm::quat start = cube.WorldRotation();
    auto sequence = engine::tween::MakeSequence();
    for (const float degrees : {90.0f, 180.0f, 270.0f, 360.0f}) {
        // Each target is counted from `start`, not from the quarter before, and the turn stands on
        // the left so that it acts about the world axis. With 5 seconds for a quarter, the full
        // turn takes 20.
        auto quarter = engine::tween::RotateWorld(cube, engine::AngleAxis(degrees, axis) * start, quarterTurnSeconds);
        quarter->SetEase(engine::Ease::Linear);
        sequence->Append(quarter);
    }
    sequence->SetLoops(engine::Tween::kEndless, engine::LoopType::Restart).SetAmbient();
    return sequence;
}

}  // namespace voxtrench
