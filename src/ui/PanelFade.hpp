#pragma once

#include <functional>

#include "core/AnimatingStateManager.hpp"
#include "engine/Node.hpp"
#include "engine/Routine.hpp"
#include "engine/ui/PanelGroup.hpp"

namespace voxtrench {

// One of the flags of AnimatingStateManager.
using AnimationFlag = bool AnimatingStateManager::*;

// How every overlay panel is shown and hidden: its group's alpha is tweened over
// InformationCanvasFadeDuration while the panel's animation flag is held, which is what keeps the
// director from starting another fade on top.
class PanelFade {
  public:
    // Shows the panel at once and fades it in; `afterFadeStarts` runs between the start of the
    // tween and the raising of the flag.
    static engine::Routine Display(engine::Node* panel, engine::PanelGroup* group,
                                   AnimationFlag flag, std::function<void()> afterFadeStarts = {});
    // Fades the panel out and hides it once the fade is over.
    static engine::Routine Close(engine::Node* panel, engine::PanelGroup* group,
                                 AnimationFlag flag);
    // Hidden and fully transparent, so that the first opening fades in from nothing.
    static void Hide(engine::Node& panel, engine::PanelGroup& group);

  private:
    static void FadeTo(engine::Node& panel, engine::PanelGroup& group, float alpha);
    static void SetFlag(AnimationFlag flag, bool value);
    // Read afresh at every step.
    static float Duration();
};

}  // namespace voxtrench
