/*
 * Starts an endless pulse between transparent and opaque on each of the two labels that is set.
 */
#include "ui/TextFlasher.hpp"

#include "core/AnimationConfig.hpp"
#include "engine/Runtime.hpp"
#include "engine/Tween.hpp"

namespace voxtrench::GameUI {

void TextFlasher::Start() {
    if (textLabel) Flash(*textLabel);
    if (textComponent) Flash(*textComponent);
}

void TextFlasher::Flash(engine::TextLabel& label) {
    const auto* animation = AnimationConfig::Instance();
    // With reduced motion the label stays as it shows.
    if (animation == nullptr || label.GetRuntime().ReducedMotion()) return;
    // Cleared only after the reduced-motion check, which would otherwise leave the label
    // invisible; the tween then swings from 0 to 1 and back.
    label.color.a = 0.0f;
    engine::tween::ColorAlpha(&label.GetNode(), label.color, 1.0f, animation->LabelFlashDuration)
        ->SetEase(engine::Ease::OutSine)
        .SetLoops(engine::Tween::kEndless, engine::LoopType::Yoyo)
        .SetAmbient()
        .Play();
}

}  // namespace voxtrench::GameUI
