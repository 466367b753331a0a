/*
 * Checks the fades that open and close the four overlay panels. Each panel is described by a
 * PanelCase, so the same steps run for all of them: show, follow the fade frame by frame, check
 * the resting state, then close in the same way. While a fade runs, its flag in the animation
 * state must be up, and it must drop when the fade ends. The duration comes from the shared
 * animation configuration, which the tests change after the scene has been built.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "records/GameRecordCanvas/GameRecordCanvasNames.hpp"
#include "support/PanelsFixture.hpp"
#include "ui/GameReviewCanvas/GameReviewCanvasNames.hpp"
#include "ui/InformationCanvas/InformationCanvasNames.hpp"
#include "ui/PanelFade.hpp"
#include "ui/ShowRuleCanvas/ShowRuleCanvasNames.hpp"

namespace voxtrench {
namespace {

class PanelFadeTest : public testing::PanelsFixture {
protected:
    // `flag` points to a member, so one case can read its own flag out of the shared state with
    // `.*`.
    struct PanelCase {
        const char* panel;
        AnimationFlag flag;
        std::function<void(const SceneContext&)> show;
        std::function<void(const SceneContext&)> close;
    };

    // The actions take the context as an argument and capture nothing, so the list can be static
    // and does not depend on a fixture instance.
    static std::vector<PanelCase> Cases() {
        return {{InformationCanvas::kPanelName, &AnimatingStateManager::EnterInformationCanvasAnimating,
                 [](const SceneContext& c) { c.facades.informationCanvasFacade->ShowInformation(); },
                 [](const SceneContext& c) { c.facades.informationCanvasFacade->CloseInformationCanvas(); }},
                // The rules share the information panel's flag.
                {ShowRuleCanvas::kPanelName, &AnimatingStateManager::EnterInformationCanvasAnimating,
                 [](const SceneContext& c) { c.facades.showRuleCanvasFacade->ShowRule(); },
                 [](const SceneContext& c) { c.facades.showRuleCanvasFacade->CloseShowRuleCanvas(); }},
                {GameReviewCanvas::kPanelName, &AnimatingStateManager::EnterGameReviewCanvasAnimating,
                 [](const SceneContext& c) { c.facades.gameReviewCanvasFacade->ShowGameReviewCanvas(); },
                 [](const SceneContext& c) { c.facades.gameReviewCanvasFacade->CloseGameRecordCanvas(); }},
                {GameRecordCanvas::kPanelName, &AnimatingStateManager::EnterGameRecordCanvasAnimating,
                 [](const SceneContext& c) { c.facades.gameRecordCanvasFacade->ShowGameRecord(); },
                 [](const SceneContext& c) { c.facades.gameRecordCanvasFacade->CloseGameRecordCanvas(); }}};
    }

    // How many of the six flags are up; a fade must raise its own flag and no other.
    int FlagsUp() const {
        const AnimatingStateManager& f = Flags();
        // Each flag adds 0 or 1, so a result of 1 along with the case's own flag means that no
        // other is up.
        return f.ChangeLevelAnimating + f.EnterStageAnimating + f.FieldRotateAnimating +
               f.EnterInformationCanvasAnimating + f.EnterGameRecordCanvasAnimating + f.EnterGameReviewCanvasAnimating;
    }

    // Steps through one fade of `duration` seconds, checking at every frame that the alpha moves
    // one way only, the panel stays active and the flag alone is held; returns at its end.
    void FollowFade(const PanelCase& c, float duration, bool rising) {
        float last = Alpha(c.panel);
        // Stops one step short of the end, because the last step is when flag and panel may
        // change. Multiplying the frame number avoids the error that adding up steps would gather,
        // and the margin covers what rounding remains.
        for (int frame = 1; frame * kStep < duration - 1e-4f; ++frame) {
            runtime.Frame(kStep);
            SCOPED_TRACE(frame);
            EXPECT_TRUE(Flags().*c.flag);
            EXPECT_EQ(FlagsUp(), 1);
            EXPECT_TRUE(Panel(c.panel).ActiveSelf());
            // Equal values are allowed, so a frame without visible movement passes but a step
            // backwards does not.
            EXPECT_TRUE(rising ? Alpha(c.panel) >= last : Alpha(c.panel) <= last);
            last = Alpha(c.panel);
        }
        // Strictly between the ends just before the last step: the fade has moved, and it has not
        // finished early.
        EXPECT_GT(last, 0.0f);
        EXPECT_LT(last, 1.0f);
        // Completes the duration, so callers can check straight away that the flag is down.
        runtime.Frame(kStep);
    }
};

TEST_F(PanelFadeTest, EveryPanelStartsHiddenAndTransparent) {
    for (const PanelCase& c : Cases()) {
        EXPECT_FALSE(Panel(c.panel).ActiveSelf()) << c.panel;
        EXPECT_EQ(Alpha(c.panel), 0.0f) << c.panel;
    }
    EXPECT_EQ(FlagsUp(), 0);
}

TEST_F(PanelFadeTest, PanelsFadeInAndOutHoldingTheirFlagForTheFadeDuration) {
    // The second round reuses the same scene with a shorter fade, so a duration remembered from
    // the first would fail.
    for (float duration : {1.0f, 0.5f}) {
        AnimationConfig::Instance()->InformationCanvasFadeDuration = duration;
        for (const PanelCase& c : Cases()) {
            SCOPED_TRACE(std::string(c.panel) + " over " + std::to_string(duration));
            c.show(*context);
            EXPECT_TRUE(Panel(c.panel).ActiveSelf());
            // Checked before any frame runs: the flag has to go up within the call itself, leaving
            // no gap in which the panel is open but not marked as moving.
            EXPECT_TRUE(Flags().*c.flag);
            FollowFade(c, duration, true);
            EXPECT_FALSE(Flags().*c.flag);
            // Some extra time shows that the panel rests at full alpha and that nothing moves it
            // after the fade.
            Run(0.2f);
            EXPECT_EQ(Alpha(c.panel), 1.0f);
            EXPECT_TRUE(Panel(c.panel).ActiveSelf());

            c.close(*context);
            EXPECT_TRUE(Flags().*c.flag);
            FollowFade(c, duration, false);
            EXPECT_FALSE(Flags().*c.flag);
            // This is where the two directions differ: a finished fade-out also deactivates the
            // panel, while a finished fade-in leaves it active.
            EXPECT_FALSE(Panel(c.panel).ActiveSelf());
            Run(0.2f);
            EXPECT_EQ(Alpha(c.panel), 0.0f);
        }
    }
}

TEST_F(PanelFadeTest, TheDurationIsReadWhenTheFadeRunsNotWhenTheSceneIsBuilt) {
    // Set once the fixture's scene already exists. The flag must still be up after 0.3 s and down
    // after 0.4 s, which only the new value explains.
    AnimationConfig::Instance()->InformationCanvasFadeDuration = 0.4f;
    context->facades.informationCanvasFacade->ShowInformation();
    Run(0.3f);
    EXPECT_TRUE(Flags().EnterInformationCanvasAnimating);
    Run(0.1f);
    EXPECT_FALSE(Flags().EnterInformationCanvasAnimating);
}

TEST_F(PanelFadeTest, ClosingDuringTheFadeInEndsHiddenWithTheFlagDown) {
    context->facades.gameReviewCanvasFacade->ShowGameReviewCanvas();
    Run(0.5f);
    context->facades.gameReviewCanvasFacade->CloseGameRecordCanvas();
    // Leaves time for the interrupted fade-in to have run out as well, so a late ending of it that
    // showed the panel again or left the flag up would be noticed.
    Run(1.5f);
    EXPECT_FALSE(Flags().EnterGameReviewCanvasAnimating);
    EXPECT_FALSE(Panel(GameReviewCanvas::kPanelName).ActiveSelf());
}

}  // namespace
}  // namespace voxtrench
