/*
 * Steps a Runtime frame by frame with chosen time steps and checks what tweens, loops and
 * sequences have written after each frame. One rule shapes nearly all the timing here: the first
 * frame after Play() only reads the start value, and movement begins with the next one, so tests
 * run one extra frame before they count time. Fixture tests drive the member `value` through
 * ValueTween, whose setter also counts writes. Other tests build their own Runtime so that each
 * case starts with an empty scene. Handles kept by a test stay readable after the tween has
 * completed or been killed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "engine/Math.hpp"
#include "engine/Runtime.hpp"

namespace voxtrench::engine {
namespace {

// Game-time seconds exactly as the tweens see them: the frame step is a float.
double Seconds(float dt) {
    return static_cast<double>(dt);
}

// The difference of two angles in degrees, folded into [0, 180].
double AngleGap(double a, double b) {
    // The fmod drops whole turns, since the expected angle keeps growing with time. For 350 and 10
    // the gap is 340, and the smaller of 340 and 20 is returned.
    const double gap = std::fmod(std::abs(a - b), 360.0);
    return std::min(gap, 360.0 - gap);
}

// Runs test code from inside the Update of a frame.
class Hooks : public Component {
public:
    // May stay empty, in which case Update does nothing; the link test adds this component just to
    // have something to destroy.
    std::function<void()> onUpdate;
    void Update(float) override {
        if (onUpdate) onUpdate();
    }
};

class TweenTest : public ::testing::Test {
protected:
    void Frames(int count, float dt) {
        for (int i = 0; i < count; ++i)
            runtime.Frame(dt);
    }

    // A tween of `value` that counts how often it writes.
    std::shared_ptr<PropertyTween<float>> ValueTween(float target, float duration) {
        // The first argument is the object the tween is linked to. The fixture itself is no node
        // or component, so destroying scene objects does not kill this tween.
        return tween::Float(
            this, [this] { return value; },
            [this](const float& v) {
                value = v;
                // Counting writes catches a tween that keeps writing the same value, which a
                // comparison of `value` alone would miss.
                ++writes;
            },
            target, duration);
    }

    // Must be declared before `scene` and `node`, because members are initialised in declaration
    // order and those two references come out of it.
    Runtime runtime;
    Scene& scene = runtime.CreateScene("Tweens");
    Node& node = scene.CreateNode("Node");
    float value = 0.0f;
    int writes = 0;
};

TEST_F(TweenTest, StartValueIsReadWhenTheTweenStartsNotWhenItIsMade) {
    // The handle returned by ValueTween is gone after this statement, yet the tween goes on: once
    // played, it does not depend on the caller keeping a handle.
    ValueTween(10.0f, 1.0f)->SetEase(Ease::Linear).Play();
    EXPECT_EQ(writes, 0) << "playing touches nothing";
    value = 4.0f;
    runtime.Frame(0.5f);
    EXPECT_FLOAT_EQ(value, 4.0f) << "the first step reads the start and does not move";
    // Halfway from the start that was read, 4 + (10 - 4) * 0.5 = 7. A start taken when the tween
    // was made would give 5.
    runtime.Frame(0.5f);
    EXPECT_FLOAT_EQ(value, 7.0f);
    runtime.Frame(0.5f);
    EXPECT_FLOAT_EQ(value, 10.0f);
}

TEST_F(TweenTest, TweenPlayedDuringAFrameStartsInThatFrameAndMovesFromTheNext) {
    Hooks& hooks = node.AddComponent<Hooks>();
    scene.AwakePending();
    hooks.onUpdate = [&] {
        // Limits the hook to the second frame; otherwise the third frame would reset `value` and
        // play another tween.
        if (runtime.GetTime().frameCount != 2) return;
        value = 2.0f;
        ValueTween(4.0f, 1.0f)->SetEase(Ease::Linear).Play();
        // Changed again after Play(), still before the tween step of this frame.
        value = 3.0f;
    };
    Frames(2, 0.25f);
    // Still 3, so the tween has started in this frame without moving.
    EXPECT_FLOAT_EQ(value, 3.0f);
    runtime.Frame(0.25f);
    // A quarter of the way from 3 to 4. Had the start been read at Play(), it would be 2 + 2 *
    // 0.25 = 2.5.
    EXPECT_FLOAT_EQ(value, 3.25f);
}

TEST_F(TweenTest, EasesRunFromZeroToOneAndOutQuadIsTheDefault) {
    // OutSine is sin(t * pi / 2), so a quarter of the time gives sin(pi / 8), about 0.383, and
    // half gives sin(pi / 4), about 0.707. OutQuad is 1 - (1 - t)^2, which gives 1 - 0.5625 =
    // 0.4375 and 0.75.
    const double quarterPi = std::numbers::pi / 4.0;
    const struct {
        Ease ease;
        const char* name;
        float atQuarter;
        float atHalf;
    } cases[] = {
        {Ease::Linear, "Linear", 0.25f, 0.5f},
        {Ease::OutSine, "OutSine", static_cast<float>(std::sin(quarterPi / 2.0)),
         static_cast<float>(std::sin(quarterPi))},
        {Ease::OutQuad, "OutQuad", 0.4375f, 0.75f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(Evaluate(c.ease, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(Evaluate(c.ease, 1.0f), 1.0f, 1e-6f);
        EXPECT_NEAR(Evaluate(c.ease, 0.25f), c.atQuarter, 1e-6f);
        EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.atHalf, 1e-6f);
        // Compares neighbouring points a hundredth apart, so an ease that overshoots and comes
        // back would fail here.
        for (int i = 1; i <= 100; ++i) {
            EXPECT_LE(Evaluate(c.ease, (i - 1) / 100.0f), Evaluate(c.ease, i / 100.0f)) << "never turns back";
        }

        // Through a tween from 2 to 6: the ends are met exactly.
        value = 2.0f;
        ValueTween(6.0f, 2.0f)->SetEase(c.ease).Play();
        // Start frame; the tween lasts 2 s, so the next two frames of 0.5 s reach a quarter and
        // half of it. With OutQuad the quarter is 2 + 4 * 0.4375 = 3.75.
        runtime.Frame(0.5f);
        EXPECT_FLOAT_EQ(value, 2.0f);
        runtime.Frame(0.5f);
        EXPECT_NEAR(value, 2.0f + 4.0f * c.atQuarter, 1e-5f);
        runtime.Frame(0.5f);
        EXPECT_NEAR(value, 2.0f + 4.0f * c.atHalf, 1e-5f);
        Frames(2, 0.5f);
        // Compared without tolerance: the last step has to give the target itself, not an
        // interpolation that rounds close to it.
        EXPECT_EQ(value, 6.0f);
    }

    value = 0.0f;
    // One start frame and one half-second step. Linear would give 0.5 here, so 0.75 tells the two
    // apart.
    ValueTween(1.0f, 1.0f)->Play();
    Frames(2, 0.5f);
    EXPECT_NEAR(value, 0.75f, 1e-6f) << "no ease set means OutQuad";
}

TEST_F(TweenTest, CompletionCallbackFiresOnceExactlyAtTheEnd) {
    // Steps that land on the end, straddle it, and overshoot it at once.
    for (const float dt : {0.25f, 0.3f, 1.5f}) {
        SCOPED_TRACE(testing::Message() << "dt " << dt);
        value = 0.0f;
        int calls = 0;
        // Lies outside the tween's range of 0 to 10, so a callback that never ran cannot pass for
        // one that did.
        float valueAtCall = -1.0f;
        auto handle = ValueTween(10.0f, 1.0f);
        // The callback holds references to locals of this loop pass. The tween has to be finished
        // before they go out of scope, which the checks at the end of the pass confirm.
        handle->OnComplete([&] {
            ++calls;
            valueAtCall = value;
        });
        handle->Play();
        // The start frame uses up no tween time, so `elapsed` begins at zero after it.
        runtime.Frame(dt);
        double elapsed = 0.0;
        // The small slack keeps a sum that rounding leaves just below 1 from asking for one step
        // too many. With 0.3 s steps the loop runs four times, to 1.2 s.
        while (elapsed < 1.0 - 1e-9) {
            EXPECT_EQ(calls, 0) << "at " << elapsed << " s";
            EXPECT_FALSE(handle->IsComplete());
            runtime.Frame(dt);
            elapsed += Seconds(dt);
        }
        EXPECT_EQ(calls, 1) << "in the step that reaches the end";
        EXPECT_EQ(valueAtCall, 10.0f) << "the callback sees the final value";
        EXPECT_TRUE(handle->IsComplete());
        Frames(5, dt);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(value, 10.0f);
        // The runtime has let go of the finished tween even though `handle` still refers to it.
        EXPECT_EQ(runtime.Tweens().Count(), 0u);
    }
}

TEST_F(TweenTest, KillStopsWhereItStandsWithoutCompletingOrCallingBack) {
    // The three counts cover a tween that has not started, one that has read its start but not
    // moved, and one halfway: after three frames of 0.25 s `value` is 5.
    for (const int framesBeforeKill : {0, 1, 3}) {
        SCOPED_TRACE(testing::Message() << framesBeforeKill << " frames before Kill");
        value = 0.0f;
        writes = 0;
        bool called = false;
        auto handle = ValueTween(10.0f, 1.0f);
        handle->SetEase(Ease::Linear).OnComplete([&] { called = true; });
        handle->Play();
        Frames(framesBeforeKill, 0.25f);
        const float before = value;
        // Taken as a snapshot so that the test does not depend on whether the start frame itself
        // writes.
        const int writesBefore = writes;
        handle->Kill();
        // Six frames make 1.5 s, longer than the whole tween, so one that was still running would
        // have reached its end and called back.
        Frames(6, 0.25f);
        EXPECT_EQ(value, before);
        EXPECT_EQ(writes, writesBefore) << "a killed tween writes nothing more";
        EXPECT_FALSE(called);
        EXPECT_TRUE(handle->IsKilled());
        EXPECT_FALSE(handle->IsComplete());
        EXPECT_EQ(runtime.Tweens().Count(), 0u);
    }
}

// Plays `tween` from 0, then steps through `dts` and compares against `expected(t)` after every frame.
void ExpectTimeline(Runtime& runtime, const float& value, const std::vector<float>& dts,
                    const std::function<double(double)>& expected) {
    // The tween must already be playing when this is called. This frame lets it read its start,
    // and `t` counts from the frame after it.
    runtime.Frame(0.1f);
    double t = 0.0;
    // `value` is a reference to the variable the tween writes, so each pass sees the latest
    // result.
    for (const float dt : dts) {
        runtime.Frame(dt);
        t += Seconds(dt);
        EXPECT_NEAR(value, expected(t), 1e-4) << "at " << t << " s";
    }
}

// Mixes very short steps with ones that swallow whole loops: with loops of 1 s, a step of 2.5 s
// passes at least two loop ends in a single frame.
const std::vector<float> kIrregularSteps = {0.25f, 0.25f, 0.3f, 0.05f, 0.6f, 1.7f, 2.5f, 0.013f, 0.25f, 3.1f, 0.5f};

TEST_F(TweenTest, EndlessYoyoGoesBackAndForth) {
    ValueTween(10.0f, 1.0f)->SetEase(Ease::Linear).SetLoops(Tween::kEndless, LoopType::Yoyo).Play();
    std::vector<float> steps(12, 0.25f);
    steps.insert(steps.end(), kIrregularSteps.begin(), kIrregularSteps.end());
    ExpectTimeline(runtime, value, steps, [](double t) {
        // A there-and-back trip takes two loops. At 1.25 s the phase is past 1, so the value is 10
        // * (2 - 1.25) = 7.5; at 2.25 s it is on its way up again at 2.5.
        const double phase = std::fmod(t, 2.0);
        return 10.0 * (phase <= 1.0 ? phase : 2.0 - phase);
    });
}

TEST_F(TweenTest, EndlessRestartJumpsBackToTheStart) {
    ValueTween(10.0f, 1.0f)->SetEase(Ease::Linear).SetLoops(Tween::kEndless, LoopType::Restart).Play();
    // Steps of 0.3 s and the irregular ones straddle the loop ends and carry the rest over.
    std::vector<float> steps(12, 0.3f);
    steps.insert(steps.end(), kIrregularSteps.begin(), kIrregularSteps.end());
    // The stepping is written out here because the expected value at a loop's end depends on which
    // side of the jump the tween landed, something a function of time alone cannot tell.
    runtime.Frame(0.1f);
    double t = 0.0;
    for (const float dt : steps) {
        runtime.Frame(dt);
        t += Seconds(dt);
        // With loops of 1 s the fraction of a second is the progress: after four steps of 0.3 s
        // the phase is 0.2 and the value 2. Dropping the leftover at the loop's end would give 0
        // instead.
        const double phase = std::fmod(t, 1.0);
        // On a loop's end either side of the jump is right.
        const double expected = phase > 0.999 || phase < 0.001 ? (value > 5.0f ? 10.0 : 0.0) : 10.0 * phase;
        EXPECT_NEAR(value, expected, 1e-2) << "at " << t << " s";
    }
}

TEST_F(TweenTest, FiniteLoopsEndOnTheRightSideAndCallBackOnce) {
    // With Yoyo an even number of loops ends back at the start and an odd number at the target;
    // Restart ends at the target for either.
    const struct {
        int loops;
        LoopType type;
        float end;
    } cases[] = {{1, LoopType::Yoyo, 10.0f}, {2, LoopType::Yoyo, 0.0f},     {3, LoopType::Yoyo, 10.0f},
                 {4, LoopType::Yoyo, 0.0f},  {2, LoopType::Restart, 10.0f}, {3, LoopType::Restart, 10.0f}};
    for (const float dt : {0.25f, 0.3f, 0.7f}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << c.loops << (c.type == LoopType::Yoyo ? " yoyo" : " restart") << " loops, dt " << dt);
            value = 0.0f;
            int calls = 0;
            auto handle = ValueTween(10.0f, 1.0f);
            handle->SetEase(Ease::OutSine).SetLoops(c.loops, c.type).OnComplete([&] { ++calls; });
            handle->Play();
            runtime.Frame(dt);
            double elapsed = 0.0;
            // Each loop lasts 1 s, so the number of loops is also the length in seconds. Three
            // loops in steps of 0.7 s need five steps and end at 3.5 s, where the excess must not
            // carry into a fourth loop.
            while (elapsed < c.loops - 1e-9) {
                EXPECT_FALSE(handle->IsComplete()) << "at " << elapsed << " s";
                runtime.Frame(dt);
                elapsed += Seconds(dt);
            }
            EXPECT_TRUE(handle->IsComplete());
            EXPECT_EQ(value, c.end);
            // Further frames must neither move the value nor call back again.
            Frames(3, dt);
            EXPECT_EQ(value, c.end);
            EXPECT_EQ(calls, 1);
        }
    }
}

TEST_F(TweenTest, SequencePassesLeftoverTimeToItsNextTween) {
    int calls = 0;
    auto sequence = tween::MakeSequence();
    // The setters return a reference to the tween, while Append takes an owning handle, so
    // shared_from_this() turns one into the other.
    sequence->Append(tween::MoveLocalX(node, 10.0f, 1.0f)->SetEase(Ease::Linear).shared_from_this())
        .Append(tween::MoveLocalX(node, 20.0f, 1.0f)->SetEase(Ease::Linear).shared_from_this());
    sequence->OnComplete([&] { ++calls; });
    sequence->Play();
    runtime.Frame(0.75f);
    // After 1.5 s the second tween has already used the 0.5 s left over from the first, moving
    // from 10 to 15. It must read its start only when its turn comes, or it would set out from 0.
    const float expected[] = {7.5f, 15.0f, 20.0f};
    for (const float x : expected) {
        runtime.Frame(0.75f);
        EXPECT_NEAR(node.localPosition.x, x, 1e-5f);
    }
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(sequence->IsComplete());
}

// Chains four world rotations into an endless loop and compares the result with a steady 45
// degrees per second. Small errors at each hand-over or loop end would add up over the run and
// show as drift.
TEST(TweenSequence, QuarterTurnsLoopAtConstantSpeed) {
    const struct {
        const char* name;
        std::vector<float> dts;
        int frames;
    } cases[] = {
        {"1/60 s frames", {1.0f / 60.0f}, 3000},
        {"irregular frames", {0.013f, 0.05f, 0.021f, 0.1f, 0.5f, 0.0333f, 2.7f, 0.007f, 9.3f, 1.0f, 0.25f, 1.95f}, 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime runtime;
        Scene& scene = runtime.CreateScene("Turns");
        Node& parent = scene.CreateNode("Parent");
        // A tilted parent makes local and world rotation differ, so a tween that mixed up the two
        // spaces would leave the Y axis.
        parent.localRotation = QuatFromEuler({30.0f, 10.0f, -45.0f});
        Node& node = scene.CreateNode("Turner", &parent);
        const glm::quat r0 = QuatFromEuler({15.0f, 40.0f, -20.0f});
        node.SetWorldRotation(r0);

        auto sequence = tween::MakeSequence();
        // The targets are absolute, each 90 degrees beyond the one before and 2 s apart. The last
        // is a full turn, the same orientation as r0, so restarting the loop causes no visible
        // jump.
        for (const float degrees : {90.0f, 180.0f, 270.0f, 360.0f}) {
            sequence->Append(tween::RotateWorld(node, AngleAxis(degrees, {0, 1, 0}) * r0, 2.0f)
                                 ->SetEase(Ease::Linear)
                                 .shared_from_this());
        }
        sequence->SetLoops(Tween::kEndless, LoopType::Restart);
        sequence->Play();

        runtime.Frame(0.02f);
        double elapsed = 0.0;
        for (int i = 0; i < c.frames; ++i) {
            // The list of steps repeats as needed. The irregular one includes 9.3 s, longer than a
            // whole loop of 8 s.
            const float dt = c.dts[static_cast<std::size_t>(i) % c.dts.size()];
            runtime.Frame(dt);
            elapsed += Seconds(dt);
            // The turn made so far, in world space.
            const glm::quat turn = node.WorldRotation() * glm::inverse(r0);
            const double turned =
                glm::degrees(2.0 * std::atan2(static_cast<double>(turn.y), static_cast<double>(turn.w)));
            ASSERT_NEAR(std::hypot(turn.x, turn.z), 0.0, 1e-4) << "turns about Y only, at " << elapsed << " s";
            // After 3 s, for example, the expected turn is 135 degrees. ASSERT ends the test at
            // the first bad frame instead of reporting all later ones.
            ASSERT_LT(AngleGap(turned, 45.0 * elapsed), 0.05) << "at " << elapsed << " s, turned " << turned;
        }
        EXPECT_GT(elapsed, 40.0) << "several loops were run";
        EXPECT_TRUE(sequence->IsActive());
    }
}

TEST_F(TweenTest, KilledSequenceLeavesTheNodeWhereItStands) {
    bool called = false;
    auto first = tween::MoveLocalX(node, 10.0f, 1.0f);
    auto second = tween::MoveLocalX(node, 20.0f, 1.0f);
    first->SetEase(Ease::Linear);
    // Callbacks sit on the second tween and on the sequence, so a kill that completed either of
    // them would be noticed.
    second->SetEase(Ease::Linear).OnComplete([&] { called = true; });
    auto sequence = tween::MakeSequence();
    sequence->Append(first).Append(second);
    sequence->OnComplete([&] { called = true; });
    sequence->Play();
    // One start frame, then three steps: 5, 10 and 15, so the second tween is halfway when the
    // sequence is killed.
    Frames(4, 0.5f);
    ASSERT_NEAR(node.localPosition.x, 15.0f, 1e-5f);
    sequence->Kill();
    Frames(5, 0.5f);
    EXPECT_NEAR(node.localPosition.x, 15.0f, 1e-5f);
    EXPECT_FALSE(called);
    EXPECT_FALSE(sequence->IsComplete());
    EXPECT_EQ(runtime.Tweens().Count(), 0u);
}

TEST(TweenLink, LinkedTweensDieWithWhatTheyAreLinkedTo) {
    enum class Kill { Node, ParentNode, Component, Scene };
    const struct {
        // Destroying just the component leaves its node alive, so tweens on the node go on.
        // Destroying the node or its parent takes the component along and ends both kinds.
        Kill how;
        const char* name;
        bool nodeTweensDie;
        bool componentTweenDies;
    } cases[] = {{Kill::Node, "node destroyed", true, true},
                 {Kill::ParentNode, "parent destroyed", true, true},
                 {Kill::Component, "component destroyed", false, true},
                 {Kill::Scene, "scene unloaded", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime runtime;
        Scene& scene = runtime.CreateScene("Linked");
        Node& parent = scene.CreateNode("Parent");
        Node& node = scene.CreateNode("Node", &parent);
        Node& other = scene.CreateNode("Other");
        Component& component = node.AddComponent<Hooks>();
        scene.AwakePending();
        float value = 0.0f;

        auto moves = tween::MoveLocalX(node, 10.0f, 5.0f);
        moves->Play();
        auto sequence = tween::MakeSequence();
        // Only the second tween is linked to the doomed node, and its turn has not come when the
        // node goes. The sequence must die all the same, or it would later reach a node that no
        // longer exists.
        sequence->Append(tween::MoveLocalY(other, 3.0f, 1.0f)).Append(tween::MoveLocalY(node, 10.0f, 5.0f));
        sequence->Play();
        // Linked to the component, although it writes a plain local variable; the link alone
        // decides when it dies.
        auto fades = tween::Float(
            &component, [&] { return value; }, [&](const float& v) { value = v; }, 10.0f, 5.0f);
        fades->Play();
        auto bystander = tween::MoveLocalX(other, 10.0f, 5.0f);
        bystander->Play();
        runtime.Frame(0.1f);
        runtime.Frame(0.1f);

        switch (c.how) {
            case Kill::Node:
                scene.Destroy(node);
                break;
            case Kill::ParentNode:
                scene.Destroy(parent);
                break;
            case Kill::Component:
                scene.Destroy(component);
                break;
            case Kill::Scene:
                runtime.UnloadScene("Linked");
                break;
        }
        // The kills are checked after a full frame, so nothing is asked of the moment right after
        // the destroying call.
        runtime.Frame(0.1f);
        EXPECT_EQ(moves->IsKilled(), c.nodeTweensDie);
        EXPECT_EQ(sequence->IsKilled(), c.nodeTweensDie) << "a sequence dies with any of its tweens' links";
        EXPECT_EQ(fades->IsKilled(), c.componentTweenDies);
        EXPECT_EQ(bystander->IsKilled(), c.how == Kill::Scene) << "only the tweens linked to what went";
        // The dead ones must not touch freed nodes any more.
        runtime.Frame(0.1f);
        runtime.Frame(0.1f);
    }
}

// Runs each helper through one table: start from the same state, check the link, then compare all
// four numbers halfway and at the end. Numbers the helper should leave alone are compared too, so
// a MoveLocalX that disturbed y or z would fail.
TEST(TweenHelpers, EachHelperDrivesOnlyItsOwnTarget) {
    Runtime runtime;
    Scene& scene = runtime.CreateScene("Helpers");
    Node& parent = scene.CreateNode("Parent");
    // Tilts the parent so that RotateWorld has to convert its world target into the node's local
    // space.
    parent.localRotation = AngleAxis(60.0f, {1, 0, 0});
    Node& node = scene.CreateNode("Node", &parent);
    glm::vec4 color{0.2f, 0.4f, 0.6f, 1.0f};
    float number = 1.0f;
    const glm::quat turned = AngleAxis(90.0f, {0, 0, 1});

    using Reading = glm::vec4;
    const struct {
        const char* name;
        // Each tween is made inside the loop, once the shared state has been reset. The common
        // TweenHandle type lets helpers with different value types share the table.
        std::function<TweenHandle()> make;
        std::function<Reading()> read;
        // Held as a bare address because links may be nodes or, as with Float here, the address of
        // any object.
        const void* link;
        Reading half;
        Reading end;
    } cases[] = {
        {"MoveLocalX",
         [&] { return tween::MoveLocalX(node, 5.0f, 1.0f)->shared_from_this(); },
         [&] { return Reading(node.localPosition, 0.0f); },
         &node,
         {3.0f, 2.0f, 3.0f, 0.0f},
         {5.0f, 2.0f, 3.0f, 0.0f}},
        {"MoveLocalY",
         [&] { return tween::MoveLocalY(node, -2.0f, 1.0f)->shared_from_this(); },
         [&] { return Reading(node.localPosition, 0.0f); },
         &node,
         {1.0f, 0.0f, 3.0f, 0.0f},
         {1.0f, -2.0f, 3.0f, 0.0f}},
        {"ColorAlpha",
         [&] { return tween::ColorAlpha(&parent, color, 0.0f, 1.0f)->shared_from_this(); },
         [&] { return color; },
         &parent,
         {0.2f, 0.4f, 0.6f, 0.5f},
         {0.2f, 0.4f, 0.6f, 0.0f}},
        {"Float",
         [&] {
             return tween::Float(
                        &color, [&] { return number; }, [&](const float& v) { number = v; }, 3.0f, 1.0f)
                 ->shared_from_this();
         },
         [&] { return Reading(number); }, &color, Reading(2.0f), Reading(3.0f)},
        {"RotateWorld (angle from start, in world space)",
         [&] { return tween::RotateWorld(node, turned, 1.0f)->shared_from_this(); },
         [&] { return Reading(AngleBetween(node.WorldRotation(), glm::quat(1, 0, 0, 0))); }, &node, Reading(45.0f),
         Reading(90.0f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes what the previous case left behind; without it the halfway values would start
        // from the wrong place.
        node.localPosition = {1.0f, 2.0f, 3.0f};
        node.SetWorldRotation(glm::quat(1, 0, 0, 0));
        color = {0.2f, 0.4f, 0.6f, 1.0f};
        number = 1.0f;
        TweenHandle handle = c.make();
        EXPECT_TRUE(handle->LinksTo(c.link));
        handle->SetEase(Ease::Linear).Play();
        // The start frame. With a linear ease the second frame gives the mean of start and end,
        // such as (1 + 5) / 2 = 3 for MoveLocalX.
        runtime.Frame(0.5f);
        runtime.Frame(0.5f);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(c.read()[i], c.half[i], 1e-3f) << "component " << i << " halfway";
        runtime.Frame(0.5f);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(c.read()[i], c.end[i], 1e-3f) << "component " << i << " at the end";
    }
    // The table measures just the size of the turn, not its axis. This compares the full rotation
    // and relies on RotateWorld being the last case, so that no reset follows it.
    EXPECT_NEAR(AngleBetween(node.WorldRotation(), turned), 0.0f, 1e-2f) << "RotateWorld reaches its world target";
}

TEST_F(TweenTest, CallbacksMayPlayFurtherTweens) {
    // A zero-length first tween completes in the sequence's very first step, and its callback
    // plays enough tweens to make the manager grow its storage in the middle of that step.
    std::vector<float> others(16, 0.0f);
    auto sequence = tween::MakeSequence();
    sequence->Append(ValueTween(0.0f, 0.0f)
                         ->OnComplete([&] {
                             for (float& other : others) {
                                 // Each tween keeps a reference to its element of `others`, so the
                                 // vector must not be resized while they run.
                                 tween::Float(
                                     this, [&other] { return other; }, [&other](const float& v) { other = v; }, 1.0f,
                                     1.0f)
                                     ->SetEase(Ease::Linear)
                                     .Play();
                             }
                         })
                         .shared_from_this());
    sequence->Append(ValueTween(10.0f, 1.0f)->SetEase(Ease::Linear).shared_from_this());
    sequence->Play();
    runtime.Frame(0.25f);
    runtime.Frame(0.25f);
    EXPECT_NEAR(value, 2.5f, 1e-5f) << "the sequence moves from its second frame on";
    // Two more seconds let the sequence and the tweens played from the callback finish, each
    // lasting one second.
    Frames(8, 0.25f);
    EXPECT_EQ(value, 10.0f);
    for (const float other : others)
        EXPECT_EQ(other, 1.0f);
}

}  // namespace
}  // namespace voxtrench::engine
