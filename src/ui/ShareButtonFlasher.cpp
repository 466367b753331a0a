/*
 * Starts one endless tween that drives the label's alpha and carries the button's image along with
 * it.
 */
#include "ui/ShareButtonFlasher.hpp"

#include "core/AnimationConfig.hpp"
#include "engine/Runtime.hpp"
#include "engine/Tween.hpp"

namespace voxtrench::GameUI {

void ShareButtonFlasher::Start() {
    const auto* animation = AnimationConfig::Instance();
    // With reduced motion the button stays as it shows.
    if (animation == nullptr || GetRuntime().ReducedMotion()) return;
    engine::TextLabel& label = *textLabel;
    engine::Image& image = *buttonImage;
    // The tween reads its starting alpha from the label, so a scene value of 0.3 swings between
    // 0.3 and 1.
    engine::tween::Float(
        &label.GetNode(), [&label] { return label.color.a; },
        [&label, &image](const float& alpha) {
            // The label's alpha is set first, as the image then copies the whole colour.
            label.color.a = alpha;
            image.color = label.color;
        },
        1.0f, animation->LabelFlashDuration)
        ->SetEase(engine::Ease::OutSine)
        .SetLoops(engine::Tween::kEndless, engine::LoopType::Yoyo)
        .SetAmbient()
        .Play();
}

}  // namespace voxtrench::GameUI
