/*
 * Checks what the runtime says it needs next: a motion level (Still, Ambient or Moving) and an
 * optional time until something falls due. The fixture builds one scene with a host and a mover
 * and runs it for a frame; the tests then start tweens and routines on the host, or change the
 * mover, and read Demand() between frames. Without an argument Demand() weighs the whole run,
 * while a node passed to it limits which ambient motion counts.
 */
#include <gtest/gtest.h>

#include "engine/Runtime.hpp"

namespace voxtrench::engine {
namespace {

class Host : public Component {};

// Moves only while told to, as a flasher does while it is shown.
class Mover : public Component {
public:
    // Still by default, so the fixture's mover adds nothing to the demand until a test changes it.
    Motion motion = Motion::Still;
    void Update(float) override {}
    Motion Moves() const override { return motion; }
};

class DemandTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scene& scene = runtime.CreateScene("Main");
        host = &scene.CreateNode("Host").AddComponent<Host>();
        moverNode = &scene.CreateNode("Mover");
        mover = &moverNode->AddComponent<Mover>();
        // The nodes are made by hand rather than by a scene loader, so they are woken here; the
        // frame after it lets both components start before a test reads the demand.
        scene.AwakePending();
        runtime.Frame(0.1f);
    }

    Runtime runtime;
    Host* host = nullptr;
    Node* moverNode = nullptr;
    Mover* mover = nullptr;
    float value = 0.0f;
};

TEST_F(DemandTest, NothingRunningAsksForNothing) {
    EXPECT_EQ(runtime.Demand().motion, Motion::Still);
    EXPECT_FALSE(runtime.Demand().dueIn);
}

TEST_F(DemandTest, ATweenMovesUnlessMarkedAmbientAndAsksNothingOnceDone) {
    tween::Float(
        host, [this] { return value; }, [this](const float& v) { value = v; }, 1.0f, 0.2f)
        ->SetAmbient()
        .Play();
    EXPECT_EQ(runtime.Demand().motion, Motion::Ambient);
    tween::Float(
        host, [this] { return value; }, [this](const float& v) { value = v; }, 1.0f, 0.2f)
        ->Play();
    EXPECT_EQ(runtime.Demand().motion, Motion::Moving) << "the stronger of the two";
    // Four frames of 0.1 s make 0.4 s, twice the 0.2 s each tween lasts, so rounding in the float
    // steps cannot leave one unfinished.
    for (int frame = 0; frame < 4; ++frame)
        runtime.Frame(0.1f);
    EXPECT_EQ(runtime.Demand().motion, Motion::Still);
}

TEST_F(DemandTest, RoutinesAskByWhatTheyWaitFor) {
    host->StartRoutine([]() -> Routine { co_await WaitForSeconds{2.0}; }());
    ASSERT_TRUE(runtime.Demand().dueIn);
    EXPECT_DOUBLE_EQ(*runtime.Demand().dueIn, 2.0);
    EXPECT_EQ(runtime.Demand().motion, Motion::Still) << "a timed wait needs no frame until it is due";
    runtime.Frame(0.5f);
    EXPECT_NEAR(*runtime.Demand().dueIn, 1.5, 1e-6);

    bool done = false;
    // The pointer is a parameter, not a capture: parameters are copied into the coroutine's frame,
    // whereas captures would die with this temporary lambda at the end of the statement.
    host->StartRoutine([](bool* ready) -> Routine { co_await WaitUntil{[ready] { return *ready; }}; }(&done));
    EXPECT_EQ(runtime.Demand().motion, Motion::Ambient) << "a polled condition";
    host->StartRoutine([]() -> Routine { co_await NextFrame{}; }());
    EXPECT_EQ(runtime.Demand().motion, Motion::Moving) << "a routine that steps every frame";
    // One frame now ends both later routines, as the polled condition holds and NextFrame has
    // passed. Only the timed wait is left, at 1.5 - 0.1 = 1.4 s.
    done = true;
    runtime.Frame(0.1f);
    EXPECT_EQ(runtime.Demand().motion, Motion::Still);
    EXPECT_NEAR(*runtime.Demand().dueIn, 1.4, 1e-6) << "frame steps are floats";
}

TEST_F(DemandTest, AComponentAsksOnlyWhileItIsActive) {
    mover->motion = Motion::Ambient;
    EXPECT_EQ(runtime.Demand().motion, Motion::Ambient);
    moverNode->SetActive(false);
    EXPECT_EQ(runtime.Demand().motion, Motion::Still);
}

// What covers all else, such as an opaque panel, hides the ambient motion beneath it: only that
// within it asks for frames, while what moves for the player still does.
TEST_F(DemandTest, UnderACoverOnlyTheAmbientMotionWithinItAsks) {
    Scene& scene = *runtime.FindScene("Main");
    Node& cover = scene.CreateNode("Cover");
    Node& inside = scene.CreateNode("Inside", &cover);
    Mover& within = inside.AddComponent<Mover>();
    scene.AwakePending();
    runtime.Frame(0.1f);

    mover->motion = Motion::Ambient;
    tween::Float(
        host, [this] { return value; }, [this](const float& v) { value = v; }, 1.0f, 10.0f)
        ->SetAmbient()
        .Play();
    EXPECT_EQ(runtime.Demand().motion, Motion::Ambient);
    EXPECT_EQ(runtime.Demand(&cover).motion, Motion::Still) << "the mover and the tween lie beneath the cover";

    within.motion = Motion::Ambient;
    EXPECT_EQ(runtime.Demand(&cover).motion, Motion::Ambient) << "a component within it";
    // The component is stilled first, so that only the sequence can account for the ambient answer
    // below.
    within.motion = Motion::Still;
    auto sequence = tween::MakeSequence();
    sequence->Append(tween::MoveLocalX(inside, 1.0f, 10.0f));
    sequence->SetAmbient().Play();
    EXPECT_EQ(runtime.Demand(&cover).motion, Motion::Ambient) << "a sequence that moves a node within it";
    sequence->Kill();

    tween::Float(
        host, [this] { return value; }, [this](const float& v) { value = v; }, 1.0f, 0.2f)
        ->Play();
    EXPECT_EQ(runtime.Demand(&cover).motion, Motion::Moving) << "what is not ambient is drawn wherever it is";
}

}  // namespace
}  // namespace voxtrench::engine
