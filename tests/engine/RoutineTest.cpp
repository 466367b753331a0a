/*
 * Drives coroutine routines through a Runtime frame by frame and checks in which frame and in
 * which order they go on, and when they are freed. The routines write entries into a Journal
 * through Note, and the tests compare them with entries built by At, so one comparison covers both
 * order and timing. Spawn makes an owner component, StartRoutine runs a routine up to its first
 * wait, and later calls of Runtime::Frame resume it. Journals, flags and counters reach the
 * routines as raw pointers, so they must stay in place for as long as a routine may still run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Runtime.hpp"

namespace voxtrench::engine {
namespace {

using Journal = std::vector<std::string>;

// Asks the current Runtime, so a routine needs no reference to one. The count is 0 before the
// first Frame call and 1 during it.
long CurrentFrame() {
    return Runtime::Current().GetTime().frameCount;
}

// Entries carry the frame they were written in, so that order and timing are checked together.
void Note(Journal* journal, const std::string& what) {
    journal->push_back(what + "@" + std::to_string(CurrentFrame()));
}

// Builds an expected entry in the format Note writes: At("done", 18) gives "done@18". The two must
// change together.
std::string At(const std::string& what, long frame) {
    return what + "@" + std::to_string(frame);
}

// Lives in a routine's frame: tells whether stopped routines are freed rather than abandoned.
class FrameGuard {
public:
    explicit FrameGuard(int* alive) : alive_(alive) { ++*alive_; }
    ~FrameGuard() { --*alive_; }
    // A copy would count down in its destructor without having counted up, so copying is ruled
    // out.
    FrameGuard(const FrameGuard&) = delete;
    FrameGuard& operator=(const FrameGuard&) = delete;

private:
    int* alive_;
};

// Adds nothing to Component; the tests need it only as an owner to start routines on.
class Host : public Component {};

// Runs test code from inside the phases of a frame.
class Hooks : public Component {
public:
    // An empty function is skipped, so a test sets just the phase it needs. The hook is handed its
    // own component, which lets it start routines or reach the scene.
    std::function<void(Hooks&)> onStart;
    std::function<void(Hooks&)> onUpdate;
    std::function<void(Hooks&)> onLateUpdate;

    void Start() override {
        if (onStart) onStart(*this);
    }
    void Update(float) override {
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate(float) override {
        if (onLateUpdate) onLateUpdate(*this);
    }
};

template <class T>
T& Spawn(Scene& scene, const std::string& name, Node* parent = nullptr) {
    // The scene keeps the component; the reference returned here is good only until the component
    // is destroyed.
    T& component = scene.CreateNode(name, parent).AddComponent<T>();
    scene.AwakePending();
    return component;
}

// The label is taken by value because a coroutine keeps its parameters in its frame. A reference
// to a temporary string would dangle once the routine has suspended.
Routine WaitThenNote(Journal* journal, std::string label, double seconds) {
    co_await WaitForSeconds{seconds};
    Note(journal, label);
}

Routine NoteAroundNextFrame(Journal* journal, std::string label) {
    Note(journal, label + " begins");
    co_await NextFrame{};
    Note(journal, label + " resumes");
}

Routine Instant(Journal* journal) {
    Note(journal, "instant");
    // This statement is what makes the function a coroutine, as it has no co_await. It ends
    // without having suspended.
    co_return;
}

// A period of zero waits a single frame.
Routine Ticker(Journal* journal, std::string label, double period, int ticks) {
    for (int i = 0; i < ticks; ++i) {
        if (period > 0.0) {
            co_await WaitForSeconds{period};
        } else {
            co_await NextFrame{};
        }
        // Noted after the wait, so the first entry comes one period after the start: label "b",
        // period 0.2 and 2 ticks at 0.1 s a frame give b0@2 and b1@4.
        Note(journal, label + std::to_string(i));
    }
}

// Awaits a chain of `depth` nested routines; the innermost one waits `seconds`.
Routine Nest(Journal* journal, int depth, double seconds) {
    Note(journal, "enter" + std::to_string(depth));
    if (depth > 0) {
        // The child runs inside this await down to its own wait, so the "enter" entries count down
        // in one frame. The "leave" entries come in the opposite order, as a parent goes on only
        // after its child has ended.
        co_await Nest(journal, depth - 1, seconds);
    } else {
        co_await WaitForSeconds{seconds};
    }
    Note(journal, "leave" + std::to_string(depth));
}

// Nested like Nest, but the innermost one ticks every frame for ever.
Routine TickForever(Journal* journal, int* alive, int depth) {
    // One guard for each level: depth 2 makes three frames and raises the count to 3. It falls
    // again only when the coroutine frames are destroyed, since the innermost loop has no end.
    FrameGuard guard(alive);
    if (depth > 0) {
        co_await TickForever(journal, alive, depth - 1);
    } else {
        for (;;) {
            co_await NextFrame{};
            Note(journal, "tick");
        }
    }
    // The innermost level does not leave its loop, so the awaits above it do not complete either.
    // An entry from here would show that a stopped routine had been resumed instead of freed.
    Note(journal, "unreachable");
}

// Takes the flag by pointer so that a test can change it while the routine waits; the predicate
// reads it afresh whenever it is called.
Routine AwaitFlag(Journal* journal, const bool* flag) {
    Note(journal, "waits");
    co_await WaitUntil{[flag] { return *flag; }};
    Note(journal, "resumes");
}

class RoutineTest : public ::testing::Test {
protected:
    void Frames(int count, float dt) {
        for (int i = 0; i < count; ++i)
            runtime.Frame(dt);
    }

    // Members are initialised in the order they are declared, so the runtime must stand before the
    // scene and the host made from it.
    Runtime runtime;
    Scene& scene = runtime.CreateScene("Routines");
    Host& host = Spawn<Host>(scene, "Host");
    Journal journal;
};

TEST(RoutineTiming, WaitForSecondsResumesOnTheFrameItsGameTimeIsUp) {
    struct Case {
        float dt;
        double seconds;
        int framesBefore;  // frames run before the routine starts
        bool fromUpdate;   // started inside the Update of the last of those frames
        // The wait divided by dt, rounded up to whole frames: 0.3 / 0.25 is 1.2, so 2 frames. A
        // wait of 0 s does not suspend at all and gives 0.
        long framesWaited;
    };
    const Case cases[] = {
        {1.0f / 60.0f, 0.3, 0, false, 18}, {0.1f, 0.3, 0, false, 3},          {1.0f / 60.0f, 0.3, 7, false, 18},
        {1.0f / 60.0f, 0.3, 7, true, 18},  {0.1f, 0.3, 5, true, 3},           {0.25f, 0.3, 0, false, 2},
        {1.0f / 60.0f, 1.0, 3, false, 60}, {1.0f / 30.0f, 0.5, 0, false, 15}, {0.1f, 0.0, 2, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dt " << c.dt << ", " << c.seconds << " s after " << c.framesBefore
                                        << " frames" << (c.fromUpdate ? " from Update" : ""));
        Runtime runtime;
        Scene& scene = runtime.CreateScene("Timing");
        Hooks& hooks = Spawn<Hooks>(scene, "Hooks");
        Journal journal;
        auto start = [&](Hooks& self) { self.StartRoutine(WaitThenNote(&journal, "done", c.seconds)); };
        if (c.fromUpdate) {
            hooks.onUpdate = [&](Hooks& self) {
                // The hook runs in each Update, so the comparison lets it start the routine once,
                // in the last of the frames before.
                if (CurrentFrame() == c.framesBefore) start(self);
            };
            for (int i = 0; i < c.framesBefore; ++i)
                runtime.Frame(c.dt);
        } else {
            for (int i = 0; i < c.framesBefore; ++i)
                runtime.Frame(c.dt);
            start(hooks);
        }
        // With 5 frames before and 3 waited, the entry is due in frame 8.
        const long due = c.framesBefore + c.framesWaited;
        // Runs three frames past the due one, so that a late or a second entry would show up in
        // the journal too.
        while (CurrentFrame() < due + 3)
            runtime.Frame(c.dt);
        EXPECT_EQ(journal, Journal{At("done", due)});
    }
}

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWait) {
    host.StartRoutine(NoteAroundNextFrame(&journal, "routine"));
    EXPECT_EQ(journal, Journal{At("routine begins", 0)});
    // The count covers routines that are still waiting; Instant below has ended by the time
    // StartRoutine returns and leaves it at 1.
    EXPECT_EQ(runtime.Routines().Count(), 1u);

    host.StartRoutine(Instant(&journal));
    EXPECT_EQ(journal.back(), At("instant", 0)) << "a routine without a wait is over when it is started";
    EXPECT_EQ(runtime.Routines().Count(), 1u);

    // The first of these frames resumes the routine, the second shows that it does not resume
    // again.
    Frames(2, 0.1f);
    EXPECT_EQ(journal, (Journal{At("routine begins", 0), At("instant", 0), At("routine resumes", 1)}));
    EXPECT_EQ(runtime.Routines().Count(), 0u);
}

TEST_F(RoutineTest, AwaitingRoutinesResumeInTheFrameTheirChildEnds) {
    host.StartRoutine(Nest(&journal, 2, 0.2));
    EXPECT_EQ(journal, (Journal{At("enter2", 0), At("enter1", 0), At("enter0", 0)})) << "children start at once";
    Frames(1, 0.1f);
    EXPECT_EQ(journal.size(), 3u) << "nobody resumes before the innermost wait is over";
    // Nested routines are counted one by one: the outer, the middle and the innermost.
    EXPECT_EQ(runtime.Routines().Count(), 3u);

    // Four frames have run after these three. The 0.2 s are up in frame 2, and all three levels
    // end there, innermost first.
    Frames(3, 0.1f);
    EXPECT_EQ(journal, (Journal{At("enter2", 0), At("enter1", 0), At("enter0", 0), At("leave0", 2), At("leave1", 2),
                                At("leave2", 2)}));
    EXPECT_EQ(runtime.Routines().Count(), 0u);
}

Routine AwaitChildThenNextFrame(Journal* journal) {
    co_await WaitThenNote(journal, "child ends", 0.2);
    Note(journal, "parent resumes");
    // Reached in frame 2, in the middle of the scheduler's pass. The wait must count from there
    // and end in frame 3, not be met by the pass that is still going on.
    co_await NextFrame{};
    Note(journal, "parent goes on");
}

TEST_F(RoutineTest, ParentWaitsAfreshAfterItsChildEnds) {
    host.StartRoutine(AwaitChildThenNextFrame(&journal));
    Frames(5, 0.1f);
    EXPECT_EQ(journal, (Journal{At("child ends", 2), At("parent resumes", 2), At("parent goes on", 3)}));
}

Routine AwaitInstantChildren(Journal* journal) {
    Note(journal, "before");
    // Awaiting a child that has already ended goes straight on, so the three rounds and the
    // "after" entry fall into the frame of the start.
    for (int i = 0; i < 3; ++i)
        co_await Instant(journal);
    Note(journal, "after");
    co_await NextFrame{};
    Note(journal, "next");
}

TEST_F(RoutineTest, ChildThatNeverWaitsDoesNotSuspendItsParent) {
    host.StartRoutine(AwaitInstantChildren(&journal));
    EXPECT_EQ(journal,
              (Journal{At("before", 0), At("instant", 0), At("instant", 0), At("instant", 0), At("after", 0)}));
    EXPECT_EQ(runtime.Routines().Count(), 1u);
    Frames(2, 0.1f);
    EXPECT_EQ(journal.back(), At("next", 1));
    EXPECT_EQ(runtime.Routines().Count(), 0u);
}

TEST_F(RoutineTest, RoutinesAliveTogetherInterleaveInStartOrder) {
    Host& other = Spawn<Host>(scene, "Other");
    host.StartRoutine(Ticker(&journal, "a", 0.1, 3));
    other.StartRoutine(Ticker(&journal, "b", 0.2, 2));
    host.StartRoutine(Ticker(&journal, "c", 0.0, 4));
    // Several routines come due in the same frame here: in frame 2 the order is a1, b0, c1, as
    // they were started, whatever their periods and owners.
    Frames(6, 0.1f);
    EXPECT_EQ(journal, (Journal{At("a0", 1), At("c0", 1), At("a1", 2), At("b0", 2), At("c1", 2), At("a2", 3),
                                At("c2", 3), At("b1", 4), At("c3", 4)}));
}

TEST(RoutineTiming, NextFrameResumesInTheFollowingFrameWhereverItWasStarted) {
    enum class From { BetweenFrames, PostedEvent, Start, Update, LateUpdate };
    const struct {
        From from;
        const char* name;
    } cases[] = {{From::BetweenFrames, "between frames"},
                 {From::PostedEvent, "a posted event"},
                 {From::Start, "Start"},
                 {From::Update, "Update"},
                 {From::LateUpdate, "LateUpdate"}};
    // The frame count at the moment of the start in all five cases, so that one expected journal
    // fits them all.
    constexpr long kFrame = 3;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime runtime;
        Scene& scene = runtime.CreateScene("NextFrame");
        Host& host = Spawn<Host>(scene, "Host");
        Journal journal;
        // The ticks go to a journal of their own, which keeps them out of the comparison at the
        // end.
        Journal busy;
        auto start = [&](Component& owner) { owner.StartRoutine(NoteAroundNextFrame(&journal, "routine")); };
        // Update and LateUpdate hooks also run in the later frames; the check keeps them from
        // starting the routine again.
        auto onFrame = [&](Hooks&) {
            if (CurrentFrame() == kFrame) start(host);
        };
        // Earlier routines keep the scheduler busy, so the new one lands among others.
        host.StartRoutine(Ticker(&busy, "busy", 0.0, 10));
        runtime.Frame(0.1f);
        runtime.Frame(0.1f);
        switch (c.from) {
            case From::BetweenFrames:
                runtime.Frame(0.1f);
                // Frame 3 is over but the count still reads 3, so the routine begins in 3 and
                // resumes in 4.
                start(host);
                break;
            case From::PostedEvent:
                // Posted after frame 2, the event runs inside the next Frame call, when the count
                // is already 3.
                runtime.Post([&] { start(host); });
                runtime.Frame(0.1f);
                break;
            case From::Start:
                // The component is added after frame 2, so its Start falls into frame 3.
                Spawn<Hooks>(scene, "Late").onStart = onFrame;
                runtime.Frame(0.1f);
                break;
            case From::Update:
                Spawn<Hooks>(scene, "Updater").onUpdate = onFrame;
                runtime.Frame(0.1f);
                break;
            case From::LateUpdate:
                Spawn<Hooks>(scene, "LateUpdater").onLateUpdate = onFrame;
                runtime.Frame(0.1f);
                break;
        }
        // Frame 4 resumes the routine; frame 5 would reveal one that came a frame late or ran
        // twice.
        runtime.Frame(0.1f);
        runtime.Frame(0.1f);
        EXPECT_EQ(journal, (Journal{At("routine begins", kFrame), At("routine resumes", kFrame + 1)}));
    }
}

TEST(RoutineTiming, WaitUntilResumesInTheFirstFrameItsPredicateHolds) {
    enum class Set { BeforeStart, BetweenFrames, InUpdate, InLateUpdate };
    const struct {
        Set when;
        const char* name;
        long resumeFrame;
    } cases[] = {{Set::BeforeStart, "already true", 0},
                 {Set::BetweenFrames, "set between frames 2 and 3", 3},
                 {Set::InUpdate, "set in Update of frame 3", 3},
                 {Set::InLateUpdate, "set in LateUpdate of frame 3", 4}};
    // The last two cases fix the place of the check within a frame: a flag set in Update is seen
    // in the same frame, one set in LateUpdate only in the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime runtime;
        Scene& scene = runtime.CreateScene("WaitUntil");
        Hooks& hooks = Spawn<Hooks>(scene, "Hooks");
        Journal journal;
        bool flag = c.when == Set::BeforeStart;
        auto raise = [&](Hooks&) {
            if (CurrentFrame() == 3) flag = true;
        };
        if (c.when == Set::InUpdate) hooks.onUpdate = raise;
        if (c.when == Set::InLateUpdate) hooks.onLateUpdate = raise;

        hooks.StartRoutine(AwaitFlag(&journal, &flag));
        if (c.when == Set::BeforeStart) {
            EXPECT_EQ(runtime.Routines().Count(), 0u) << "a true predicate does not wait";
        }
        runtime.Frame(0.1f);
        runtime.Frame(0.1f);
        // Two frames have run, so frame 3 is the first that can see the flag.
        if (c.when == Set::BetweenFrames) flag = true;
        for (int i = 0; i < 4; ++i)
            runtime.Frame(0.1f);
        EXPECT_EQ(journal, (Journal{At("waits", 0), At("resumes", c.resumeFrame)}));
    }
}

TEST(RoutineOwnership, DestroyingTheOwnerStopsItsRoutinesWithoutRunningThemFurther) {
    enum class Kill { Component, Node, ParentNode, ComponentInAnotherUpdate, Scene };
    constexpr long kLastTick = 3;
    const struct {
        Kill how;
        const char* name;
        long finalTick;
    } cases[] = {{Kill::Component, "component destroyed between frames", kLastTick},
                 {Kill::Node, "node destroyed between frames", kLastTick},
                 {Kill::ParentNode, "parent node destroyed between frames", kLastTick},
                 {Kill::ComponentInAnotherUpdate, "component destroyed in another component's Update", kLastTick},
                 // An unloaded scene lives on to the end of the frame, its routines included.
                 {Kill::Scene, "scene unloaded", kLastTick + 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime runtime;
        Scene& scene = runtime.CreateScene("Owned");
        // The bystander gets a scene of its own, so that it outlives the case that unloads
        // "Owned".
        Scene& survivors = runtime.CreateScene("Survivors");
        Node& parent = scene.CreateNode("Parent");
        Host& owner = Spawn<Host>(scene, "Owner", &parent);
        Hooks& killer = Spawn<Hooks>(scene, "Killer");
        Host& bystander = Spawn<Host>(survivors, "Bystander");
        Journal journal;
        Journal bystanderJournal;
        int alive = 0;

        owner.StartRoutine(TickForever(&journal, &alive, 2));
        bystander.StartRoutine(Ticker(&bystanderJournal, "other", 0.0, 10));
        // Three levels for depth 2. Without this check, the 0 expected at the end could also mean
        // that no guard was ever made.
        ASSERT_EQ(alive, 3);
        for (long i = 0; i < kLastTick; ++i)
            runtime.Frame(0.1f);
        ASSERT_EQ(journal.back(), At("tick", kLastTick));

        switch (c.how) {
            case Kill::Component:
                scene.Destroy(owner);
                break;
            case Kill::Node:
                scene.Destroy(owner.GetNode());
                break;
            case Kill::ParentNode:
                scene.Destroy(parent);
                break;
            case Kill::ComponentInAnotherUpdate:
                // Once only: the owner is freed at the end of that frame.
                killer.onUpdate = [&, done = false](Hooks& self) mutable {
                    // exchange returns the old value, so only the first call destroys. That
                    // happens in the Update of frame 4, and the owner's routine no longer ticks in
                    // that frame.
                    if (!std::exchange(done, true)) self.GetScene().Destroy(owner);
                };
                break;
            case Kill::Scene:
                runtime.UnloadScene("Owned");
                break;
        }
        for (int i = 0; i < 3; ++i)
            runtime.Frame(0.1f);
        EXPECT_EQ(journal.back(), At("tick", c.finalTick)) << "no step after the owner is gone";
        EXPECT_EQ(alive, 0) << "the nested routine frames are freed";
        EXPECT_EQ(runtime.Routines().Count(), 1u) << "only the bystander's routine is left";
        // Six frames have run by now and ticks are numbered from 0, so the latest is other5 in
        // frame 6. Four more are to come, which is why this routine still counts.
        EXPECT_EQ(bystanderJournal.back(), At("other5", kLastTick + 3)) << "other routines go on";
    }
}

Routine DestroyOwnOwner(Journal* journal, Component* owner) {
    Note(journal, "before");
    co_await NextFrame{};
    // Destroy does not free the owner on the spot, so the routine that is running can go on to its
    // next co_await.
    owner->GetScene().Destroy(*owner);
    Note(journal, "runs on to its next wait");
    co_await NextFrame{};
    Note(journal, "never");
}

TEST_F(RoutineTest, RoutineThatDestroysItsOwnerRunsOnlyToItsNextWait) {
    host.StartRoutine(DestroyOwnOwner(&journal, &host));
    // Frame 1 destroys the host; frames 2 and 3 would give "never" a chance to appear if the
    // routine were still scheduled.
    Frames(3, 0.1f);
    EXPECT_EQ(journal, (Journal{At("before", 0), At("runs on to its next wait", 1)}));
    EXPECT_EQ(runtime.Routines().Count(), 0u);
}

Routine StartsAnother(Journal* journal, Component* owner) {
    Note(journal, "outer 1");
    co_await NextFrame{};
    // The new routine runs to its first wait inside this call, so "inner begins" comes before
    // "outer 2". In frame 2 the outer one still goes first, as it was started first.
    owner->StartRoutine(NoteAroundNextFrame(journal, "inner"));
    Note(journal, "outer 2");
    co_await NextFrame{};
    Note(journal, "outer 3");
}

TEST_F(RoutineTest, RoutineStartedInsideARoutineRunsAtOnceAndThenOnItsOwn) {
    host.StartRoutine(StartsAnother(&journal, &host));
    Frames(3, 0.1f);
    EXPECT_EQ(journal, (Journal{At("outer 1", 0), At("inner begins", 1), At("outer 2", 1), At("outer 3", 2),
                                At("inner resumes", 2)}));
    EXPECT_EQ(runtime.Routines().Count(), 0u);
}

}  // namespace
}  // namespace voxtrench::engine
