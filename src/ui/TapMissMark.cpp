/*
 * Moves the mark to the tap, shows it opaque and tweens its rings to transparent before hiding it.
 */
#include "ui/TapMissMark.hpp"

#include "engine/Node.hpp"
#include "engine/Runtime.hpp"
#include "engine/Tween.hpp"

namespace voxtrench {

void TapMissMark::Show(glm::vec2 canvasPoint) {
    if (mark == nullptr) return;
    // A fade still running from an earlier tap would go on dimming the rings and hide the mark too
    // early.
    engine::Runtime::Current().Tweens().KillLinked(this);
    mark->anchoredPosition = canvasPoint;
    mark->GetNode().SetActive(true);
    const auto setAlpha = [this](const float& alpha) {
        for (engine::Image* ring : rings)
            ring->color.a = alpha;
    };
    setAlpha(1.0f);
    engine::tween::Float(
        this, [this] { return rings.empty() ? 0.0f : rings.front()->color.a; }, setAlpha, 0.0f, kFadeSeconds)
        ->SetEase(engine::Ease::OutSine)
        .OnComplete([node = &mark->GetNode()] { node->SetActive(false); })
        .Play();
}

}  // namespace voxtrench
