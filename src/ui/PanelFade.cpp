/*
 * Fades a panel by running a tween on its group's alpha beside a timed wait of the same length.
 * The animation flag is up during the wait and lowered after it. The routines keep the raw
 * pointers across that wait, so panel and group must outlive it.
 */
#include "ui/PanelFade.hpp"

#include "core/AnimationConfig.hpp"
#include "engine/Tween.hpp"

namespace voxtrench {

engine::Routine PanelFade::Display(engine::Node* panel, engine::PanelGroup* group,
                                   AnimationFlag flag, std::function<void()> afterFadeStarts) {
    // The panel is switched on before its fade starts, while its alpha is still the old one.
    panel->SetActive(true);
    FadeTo(*panel, *group, 1.0f);
    if (afterFadeStarts)
        afterFadeStarts();
    SetFlag(flag, true);
    co_await engine::WaitForSeconds{Duration()};
    SetFlag(flag, false);
}

engine::Routine PanelFade::Close(engine::Node* panel, engine::PanelGroup* group,
                                 AnimationFlag flag) {
    FadeTo(*panel, *group, 0.0f);
    SetFlag(flag, true);
    co_await engine::WaitForSeconds{Duration()};
    SetFlag(flag, false);
    // Switching the panel off waits until the end; done earlier, it would cut the fade out short.
    panel->SetActive(false);
}

void PanelFade::Hide(engine::Node& panel, engine::PanelGroup& group) {
    group.alpha = 0.0f;
    panel.SetActive(false);
}

void PanelFade::FadeTo(engine::Node& panel, engine::PanelGroup& group, float alpha) {
    // Linked to the panel node, so that a panel taken away takes its fade with it.
    engine::tween::Float(
        &panel, [&group] { return group.alpha; },
        [&group](const float& value) { group.alpha = value; }, alpha, Duration())
        ->Play();
}

void PanelFade::SetFlag(AnimationFlag flag, bool value) {
    if (auto* flags = AnimatingStateManager::Instance())
        flags->*flag = value;
}

// Without a config the length is 0. It is read separately for the tween and the wait.
float PanelFade::Duration() {
    const auto* config = AnimationConfig::Instance();
    return config ? config->InformationCanvasFadeDuration : 0.0f;
}

}  // namespace voxtrench
