/*
 * Pins down how the runtime drives components: the order of their steps, when destruction,
 * activation and unloading take effect, and how lookups, singletons, copies and run-wide settings
 * behave. The order tests work through a journal: components push a line per step into the vector
 * gJournal points at, the test calls Frame(), and the lines are compared with those expected. A
 * fixture must set gJournal before its components wake, because nearly all of them write through
 * it unchecked. LoadScene() wakes what it builds, whereas tests that fill a scene by hand call
 * AwakePending() when they need it awake.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.hpp"
#include "engine/Runtime.hpp"
#include "engine/SingletonComponent.hpp"

namespace voxtrench::engine {
namespace {

// Points at the running fixture's journal without owning it, and is null between tests.
std::vector<std::string>* gJournal = nullptr;

// Writes "label.Step" for each step, without the frame number that Actor adds.
class Recorder : public Component {
public:
    explicit Recorder(std::string label) : label_(std::move(label)) {}
    void Awake() override { gJournal->push_back(label_ + ".Awake"); }
    void Start() override { gJournal->push_back(label_ + ".Start"); }
    void Update(float) override { gJournal->push_back(label_ + ".Update"); }
    void LateUpdate(float) override { gJournal->push_back(label_ + ".LateUpdate"); }
    void OnDestroy() override {
        // RuntimeTest clears gJournal in TearDown while its runtime member is still alive, so
        // components destroyed after that find null here and must not write.
        if (gJournal) gJournal->push_back(label_ + ".OnDestroy");
    }

private:
    std::string label_;
};

// The value tells one instance from another, so a test can see which of them won.
class Holder : public SingletonComponent<Holder> {
public:
    int value = 0;
};

// Never added to a scene in these tests, so looking it up fails.
class Absent : public SingletonComponent<Absent> {};

class RuntimeTest : public ::testing::Test {
protected:
    void SetUp() override { gJournal = &journal; }
    void TearDown() override { gJournal = nullptr; }

    std::vector<std::string> journal;
    Runtime runtime;
};

TEST_F(RuntimeTest, LifecycleRunsInTheOrderComponentsJoinTheirNodes) {
    runtime.RegisterScene("Main", [](Scene& scene) {
        // Made before the others, as a controller they all point at is, but added after them.
        auto madeFirst = std::make_unique<Recorder>("third");
        // B is made before A, so an order sorted by name would differ from the expected one.
        Node& b = scene.CreateNode("B");
        Node& a = scene.CreateNode("A");
        b.AddComponent<Recorder>("first");
        a.AddComponent<Recorder>("second");
        scene.CreateNode("C").AddComponent(std::move(madeFirst));
    });
    runtime.LoadScene("Main");
    EXPECT_EQ(journal, (std::vector<std::string>{"first.Awake", "second.Awake", "third.Awake"}));
    journal.clear();

    // Each step finishes for all components before the next step begins: three Starts, then three
    // Updates, then three LateUpdates.
    runtime.Frame(0.1f);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"first.Start", "second.Start", "third.Start", "first.Update", "second.Update",
                                        "third.Update", "first.LateUpdate", "second.LateUpdate", "third.LateUpdate"}));
}

TEST_F(RuntimeTest, InactiveNodesNeitherStartNorUpdate) {
    Scene& scene = runtime.CreateScene("Empty");
    Node& parent = scene.CreateNode("Parent");
    Node& child = scene.CreateNode("Child", &parent);
    child.AddComponent<Recorder>("child");
    scene.AwakePending();
    parent.SetActive(false);
    // Drops the line the child's Awake may have left, so that the journal shows only what the
    // frame adds.
    journal.clear();
    runtime.Frame(0.1f);
    EXPECT_TRUE(journal.empty());
    parent.SetActive(true);
    runtime.Frame(0.1f);
    // The Start was put off, not lost: it comes before anything else once the parent is active
    // again.
    EXPECT_EQ(journal.front(), "child.Start");
}

TEST_F(RuntimeTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    Scene& scene = runtime.CreateScene("Empty");
    Node& parent = scene.CreateNode("Parent");
    Node& child = scene.CreateNode("Child", &parent);
    child.AddComponent<Recorder>("child");
    scene.AwakePending();
    runtime.Frame(0.1f);
    journal.clear();

    scene.Destroy(parent);
    EXPECT_EQ(scene.Find("Child"), nullptr) << "a destroyed node is no longer found";
    EXPECT_EQ(parent.Children().size(), 1u) << "but it stays in memory until the frame ends";
    // OnDestroy is the only line expected, so the doomed child gets no Update or LateUpdate in its
    // last frame, although only its parent was named in Destroy().
    runtime.Frame(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"child.OnDestroy"}));
    EXPECT_TRUE(scene.Roots().empty());
}

TEST_F(RuntimeTest, FindsByNameTagAndComponent) {
    Scene& scene = runtime.CreateScene("Empty");
    Node& root = scene.CreateNode("Root");
    Node& cell = scene.CreateNode("Cell", &root);
    cell.tag = "Point_Easy";
    scene.CreateNode("Cube", &cell);
    // The component sits on a nested node, so the lookup through the runtime has to search below
    // the roots.
    cell.AddComponent<Holder>().value = 7;
    scene.AwakePending();

    EXPECT_EQ(scene.Find("Cube")->Parent(), &cell);
    EXPECT_EQ(cell.Find("Cube"), cell.Children()[0].get());
    EXPECT_EQ(root.Find("Cube"), nullptr) << "Find looks at direct children only";
    EXPECT_EQ(scene.FindWithTag("Point_Easy"), std::vector<Node*>{&cell});
    EXPECT_EQ(runtime.FindComponent<Holder>()->value, 7);
}

TEST_F(RuntimeTest, WorldTransformsFollowParents) {
    Scene& scene = runtime.CreateScene("Empty");
    Node& parent = scene.CreateNode("Parent");
    Node& child = scene.CreateNode("Child", &parent);
    parent.localPosition = {10, 0, 0};
    parent.localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    child.localPosition = {0, 0, 1};

    // The child's offset (0, 0, 1) is turned to (1, 0, 0) by the parent's rotation and then added
    // to (10, 0, 0), which gives x = 11 and z = 0.
    const glm::vec3 world = child.WorldPosition();
    EXPECT_NEAR(world.x, 11.0f, 1e-5f) << "+90 degrees about +Y turns +Z toward +X";
    EXPECT_NEAR(world.z, 0.0f, 1e-5f);

    const glm::quat wanted = glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0));
    child.SetWorldRotation(wanted);
    // A quaternion and its negation are the same rotation, so the dot product may be 1 or -1; the
    // absolute value accepts both.
    EXPECT_NEAR(std::abs(glm::dot(child.WorldRotation(), wanted)), 1.0f, 1e-5f);
}

TEST_F(RuntimeTest, FirstSingletonWinsAndDuplicatesRemoveThemselves) {
    Scene& scene = runtime.CreateScene("Empty");
    Node& first = scene.CreateNode("First");
    Node& second = scene.CreateNode("Second");
    first.AddComponent<Holder>().value = 1;
    second.AddComponent<Holder>().value = 2;
    scene.AwakePending();

    EXPECT_EQ(Holder::Instance()->value, 1);
    // The duplicate is looked for only after a full frame, since destroyed components are released
    // at the frame's end.
    runtime.Frame(0.1f);
    EXPECT_EQ(second.GetComponent<Holder>(), nullptr) << "the duplicate component is gone";
    EXPECT_EQ(scene.Find("Second"), &second) << "its node stays";
    EXPECT_EQ(Holder::Instance(), first.GetComponent<Holder>());
}

TEST_F(RuntimeTest, MissingSingletonLogsEveryLookup) {
    LogCapture log;
    EXPECT_EQ(Absent::Instance(), nullptr);
    EXPECT_EQ(Absent::Instance(), nullptr);
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    // Searching backwards from position 0 can match only at the very start, so this tests that the
    // message begins with the class name.
    EXPECT_EQ(log.Lines()[0].text.rfind("Absent ", 0), 0u) << log.Lines()[0].text;
}

TEST_F(RuntimeTest, SingletonIsFoundLateAndForgottenWithItsScene) {
    {
        LogCapture log;
        EXPECT_EQ(Holder::Instance(), nullptr);
    }
    Scene& scene = runtime.CreateScene("Late");
    scene.CreateNode("Holder").AddComponent<Holder>().value = 3;
    scene.AwakePending();
    EXPECT_EQ(Holder::Instance()->value, 3) << "a failed lookup searches again next time";
    runtime.UnloadScene("Late");
    // Unloading takes effect at the end of a frame, so one must run before the holder can be gone.
    runtime.Frame(0.1f);
    LogCapture log;
    EXPECT_EQ(Holder::Instance(), nullptr);
}

TEST_F(RuntimeTest, LogSwitchSilencesEverything) {
    LogCapture log;
    runtime.SetLogEnabled(false);
    Log::Error("hidden");
    runtime.SetLogEnabled(true);
    Log::Info("shown");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "shown");
}

// Tests, the headless runner and replays start run after run in one process: what a run sets for
// all its parts ends with it, and the next one starts as if it were the first.
TEST(RunStateTest, ANewRunStartsFromNothingAnEarlierRunSet) {
    std::vector<int> firstDraws;
    {
        // The inner block ends this runtime, and with it the run, before the second one is made;
        // only the draws are kept outside for comparison.
        Runtime first;
        Scene& scene = first.CreateScene("First");
        scene.CreateNode("Holder").AddComponent<Holder>().value = 1;
        scene.AwakePending();
        // Looking the holder up here makes the singleton known during the first run, so the null
        // expected later shows that it was forgotten and not merely never found.
        ASSERT_EQ(Holder::Instance()->value, 1);
        first.SetLogEnabled(false);
        first.SetScreenInsets({.left = 10, .right = 0, .top = 24, .bottom = 0});
        first.Random() = engine::RandomStream::Seeded(9);
        for (int i = 0; i < 4; ++i)
            firstDraws.push_back(first.Random().Range(0, 1000));
    }
    // The first run ended with its log switched off and no runtime exists at this point, so a
    // captured line shows that the switch went back on with the run's end.
    LogCapture log;
    Log::Info("between runs");
    Runtime second;
    EXPECT_TRUE(second.LogEnabled());
    Log::Info("in the next run");
    EXPECT_TRUE(log.Contains("between runs")) << "the debug log is on outside a run";
    EXPECT_TRUE(log.Contains("in the next run"));
    EXPECT_EQ(Holder::Instance(), nullptr) << "the earlier run's holder went with it";
    EXPECT_EQ(second.CurrentInsets().left, 0.0f);
    EXPECT_EQ(second.CurrentInsets().top, 0.0f);
    // The same seed must give the same four draws, whatever the first run drew before.
    second.Random() = engine::RandomStream::Seeded(9);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(second.Random().Range(0, 1000), firstDraws[static_cast<std::size_t>(i)]) << "draw " << i;
}

// Notes each step with the frame it ran in, and acts once, in its first Update.
class Actor : public Component {
public:
    // An actor given no action only records its steps.
    explicit Actor(std::string label, std::function<void()> act = {})
        : label_(std::move(label)), act_(std::move(act)) {}
    void Awake() override { Note("Awake"); }
    void Start() override { Note("Start"); }
    void Update(float) override {
        Note("Update");
        // The action is moved out and act_ left empty before the call, so it runs once and later
        // Updates find nothing to do.
        if (act_) std::exchange(act_, {})();
    }
    void LateUpdate(float) override { Note("Late"); }
    void OnDestroy() override { Note("OnDestroy"); }

protected:
    // Writes lines such as "a.Start@1", where the number is the runtime's frame count, 1 during
    // the first Frame(). This lets a test tell a step that came late from one that came in its own
    // frame.
    void Note(const std::string& step) const {
        gJournal->push_back(label_ + "." + step + "@" + std::to_string(GetRuntime().GetTime().frameCount));
    }

private:
    std::string label_;
    std::function<void()> act_;
};

// Takes part in Update only; it still waits for its start like any other.
class Ticker : public Component {
public:
    void Update(float) override {
        gJournal->push_back("ticker.Update@" + std::to_string(GetRuntime().GetTime().frameCount));
    }
};

// One scenario for FrameOrderTest: a scene to build and the journal it must leave.
struct OrderCase {
    const char* what;
    // Builds what the case needs in the loaded scene "Main"; "a" updates first.
    std::function<void(Runtime&, Scene&)> build;
    // Holds the lines of both frames in one list. Awake lines from loading are not among them,
    // because the test clears the journal before the first frame.
    std::vector<std::string> framesOneAndTwo;
};

// GoogleTest finds this by argument-dependent lookup and uses it to name a case in its output;
// otherwise it would print the struct's raw bytes.
void PrintTo(const OrderCase& order, std::ostream* out) {
    *out << order.what;
}

class FrameOrderTest : public ::testing::TestWithParam<OrderCase> {
protected:
    void SetUp() override { gJournal = &journal; }
    void TearDown() override { gJournal = nullptr; }

    std::vector<std::string> journal;
};

TEST_P(FrameOrderTest, StepsKeepTheirOrderAsComponentsComeAndGo) {
    const OrderCase& order = GetParam();
    // Local to the test body, so it is destroyed before TearDown clears gJournal. Actors still
    // alive at that point write their OnDestroy through the pointer without a check.
    Runtime runtime;
    // The loader runs within LoadScene(), so the references it captures are still valid when it is
    // called.
    runtime.RegisterScene("Main", [&](Scene& scene) { order.build(runtime, scene); });
    runtime.LoadScene("Main");
    journal.clear();
    runtime.Frame(0.1f);
    runtime.Frame(0.1f);
    EXPECT_EQ(journal, order.framesOneAndTwo);
}

const OrderCase kOrderCases[] = {
    {"a component added during Update wakes and starts next frame",
     [](Runtime&, Scene& scene) {
         // The new actor is made in frame 1 but leaves no line there. In frame 2 its Awake and
         // Start come ahead of all Updates, and it then updates last because it joined last.
         scene.CreateNode("A").AddComponent<Actor>("a", [&scene] { scene.CreateNode("N").AddComponent<Actor>("new"); });
         scene.CreateNode("B").AddComponent<Actor>("b");
     },
     {"a.Start@1", "b.Start@1", "a.Update@1", "b.Update@1", "a.Late@1", "b.Late@1", "new.Awake@2", "new.Start@2",
      "a.Update@2", "b.Update@2", "new.Update@2", "a.Late@2", "b.Late@2", "new.Late@2"}},
    {"a component destroyed during Update is skipped at once and released at the frame's end",
     [](Runtime&, Scene& scene) {
         // Node B is made first so that the action can refer to it, yet "a" still updates first,
         // as the order follows when components are added and not when nodes are made.
         Node& b = scene.CreateNode("B");
         // The component is looked up when the action runs, since B has none yet at the time the
         // lambda is made.
         scene.CreateNode("A").AddComponent<Actor>("a", [&scene, &b] { scene.Destroy(*b.Components()[0]); });
         b.AddComponent<Actor>("b");
     },
     {"a.Start@1", "b.Start@1", "a.Update@1", "a.Late@1", "b.OnDestroy@1", "a.Update@2", "a.Late@2"}},
    {"one destroyed after its Update misses only its LateUpdate",
     [](Runtime&, Scene& scene) {
         // The reverse of the case above: "a" has already updated when "b" destroys its node, so
         // the frame can only withhold its LateUpdate.
         Node& a = scene.CreateNode("A");
         a.AddComponent<Actor>("a");
         scene.CreateNode("B").AddComponent<Actor>("b", [&scene, &a] { scene.Destroy(a); });
     },
     {"a.Start@1", "b.Start@1", "a.Update@1", "b.Update@1", "b.Late@1", "a.OnDestroy@1", "b.Update@2", "b.Late@2"}},
    {"a node deactivated during a frame is skipped from then on",
     [](Runtime&, Scene& scene) {
         // Only deactivated, so "b" leaves no OnDestroy line, unlike in the destroyed cases.
         Node& b = scene.CreateNode("B");
         scene.CreateNode("A").AddComponent<Actor>("a", [&b] { b.SetActive(false); });
         b.AddComponent<Actor>("b");
     },
     {"a.Start@1", "b.Start@1", "a.Update@1", "a.Late@1", "a.Update@2", "a.Late@2"}},
    {"a node moved under an inactive parent is skipped from then on",
     [](Runtime&, Scene& scene) {
         // B itself is never switched off; its new parent alone makes it inactive.
         Node& hidden = scene.CreateNode("Hidden");
         hidden.SetActive(false);
         Node& b = scene.CreateNode("B");
         scene.CreateNode("A").AddComponent<Actor>("a", [&b, &hidden] { b.SetParent(&hidden); });
         b.AddComponent<Actor>("b");
     },
     {"a.Start@1", "b.Start@1", "a.Update@1", "a.Late@1", "a.Update@2", "a.Late@2"}},
    {"one activated during Update starts next frame, even with no Start of its own",
     [](Runtime&, Scene& scene) {
         Node& waiting = scene.CreateNode("Waiting");
         waiting.SetActive(false);
         // The ticker joins before "a", so once started it updates ahead of it in frame 2. In
         // frame 1 the Starts were already over when its node became active, so it does not update
         // there.
         waiting.AddComponent<Ticker>();
         scene.CreateNode("A").AddComponent<Actor>("a", [&waiting] { waiting.SetActive(true); });
     },
     {"a.Start@1", "a.Update@1", "a.Late@1", "ticker.Update@2", "a.Update@2", "a.Late@2"}},
    {"a scene unloaded during a frame finishes the frame and goes at its end",
     [](Runtime& runtime, Scene& scene) {
         // Although "a" unloads the scene before "c" has had its turn, "c" still gets its Update
         // and LateUpdate in frame 1, and its OnDestroy follows them.
         scene.CreateNode("A").AddComponent<Actor>("a", [&runtime] { runtime.UnloadScene("Other"); });
         Scene& other = runtime.CreateScene("Other");
         other.CreateNode("C").AddComponent<Actor>("c");
         // This scene is not the one being loaded, so it is woken here, before the test clears the
         // journal; a later wake would add an Awake line to the expected ones.
         other.AwakePending();
     },
     {"a.Start@1", "c.Start@1", "a.Update@1", "c.Update@1", "a.Late@1", "c.Late@1", "c.OnDestroy@1", "a.Update@2",
      "a.Late@2"}},
};

INSTANTIATE_TEST_SUITE_P(Orders, FrameOrderTest, ::testing::ValuesIn(kOrderCases));

// Shows the nodes it is given as it starts.
class Opener : public Component {
public:
    // Borrowed pointers: the nodes must still exist when this component starts.
    std::vector<Node*> shows;
    void Start() override {
        for (Node* node : shows)
            node->SetActive(true);
    }
};

// Those that wait on inactive nodes over many frames start as if every frame looked at them all:
// in creation order, in the frame their node becomes active, or in the next one when a Start made
// it active after their turn had passed.
class StartOrderTest : public ::testing::Test {
protected:
    void SetUp() override { gJournal = &journal; }
    // The components write into the journal until they are gone.
    void TearDown() override {
        runtime.reset();
        gJournal = nullptr;
    }

    std::vector<std::string> journal;
    // Held in an optional so that TearDown can destroy the runtime while gJournal still points at
    // the journal; in_place builds it there directly.
    std::optional<Runtime> runtime{std::in_place};
};

TEST_F(StartOrderTest, ComponentsWaitingOnInactiveNodesStartInTheirTurn) {
    Scene& scene = runtime->CreateScene("Empty");
    Node& early = scene.CreateNode("Early");
    early.AddComponent<Actor>("early");
    Node& gate = scene.CreateNode("Gate");
    auto& opener = gate.AddComponent<Opener>();
    Node& late = scene.CreateNode("Late");
    late.AddComponent<Actor>("late");
    Node& holder = scene.CreateNode("Holder");
    holder.SetActive(false);
    Node& moved = scene.CreateNode("Moved", &holder);
    moved.AddComponent<Actor>("moved");
    // The opener was added between "early" and "late", so when it starts, the turn of the first
    // has passed and that of the second is still to come.
    opener.shows = {&early, &late};
    for (Node* node : {&early, &gate, &late})
        node->SetActive(false);
    scene.AwakePending();
    journal.clear();

    // These three empty frames advance the frame count, which is why the first lines below carry
    // @4.
    for (int frame = 0; frame < 3; ++frame)
        runtime->Frame(0.1f);
    EXPECT_TRUE(journal.empty()) << "nothing starts while its node is inactive";

    // In frame 4 the opener starts and activates both nodes. The pass then reaches "late", which
    // runs all its steps in that frame, while "early" has to wait for frame 5.
    gate.SetActive(true);
    runtime->Frame(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"late.Start@4", "late.Update@4", "late.Late@4"}))
        << "one after the opener starts in the opener's pass";
    journal.clear();
    runtime->Frame(0.1f);
    EXPECT_EQ(journal.front(), "early.Start@5") << "one before it, next frame";

    journal.clear();
    // With no parent the node becomes a root, free of the holder, which stays inactive. Its Start
    // precedes the Updates of those already running, so it is the first line of frame 6.
    moved.SetParent(nullptr);
    runtime->Frame(0.1f);
    EXPECT_EQ(journal.front(), "moved.Start@6") << "a node moved out from under an inactive parent";
}

class Labelled : public CopyableComponent<Labelled> {
public:
    Node* label = nullptr;
    Node* outside = nullptr;
    // Only label is remapped; outside is left alone on purpose, so a test can compare a reference
    // that follows the copy with one that does not.
    void RemapReferences(const CopyMap& map) override { map.Remap(label); }
};

TEST_F(RuntimeTest, CopyRemapsReferencesInsideTheCopy) {
    Scene& scene = runtime.CreateScene("Empty");
    Node& elsewhere = scene.CreateNode("Elsewhere");
    Node& original = scene.CreateNode("Row");
    original.tag = "Row";
    Node& text = scene.CreateNode("Text", &original);
    auto& labelled = original.AddComponent<Labelled>();
    labelled.label = &text;
    labelled.outside = &elsewhere;

    // The copy is placed under the very node that outside refers to, which shows that a reference
    // is judged by whether its target lies within the copied tree, not by where the copy goes.
    Node& copy = scene.Copy(original, &elsewhere);
    auto* copied = copy.GetComponent<Labelled>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copy.tag, "Row");
    // The copied label must be the copy's own Text child, not the original's.
    EXPECT_EQ(copied->label, copy.Find("Text"));
    EXPECT_EQ(copied->outside, &elsewhere);
    EXPECT_EQ(copy.Parent(), &elsewhere);
}

TEST_F(RuntimeTest, LookupsByKindFollowComponentsAsTheyComeAndGo) {
    Scene& scene = runtime.CreateScene("Empty");
    Node& first = scene.CreateNode("First");
    auto& firstLabelled = first.AddComponent<Labelled>();
    // Nothing has been woken yet, so the lookup finds components as soon as they are added.
    EXPECT_EQ(scene.FindComponents<Labelled>(), std::vector<Labelled*>{&firstLabelled});

    Node& second = scene.CreateNode("Second");
    auto& secondLabelled = second.AddComponent<Labelled>();
    Node& copy = scene.Copy(second, nullptr);
    auto* copied = copy.GetComponent<Labelled>();
    EXPECT_EQ(scene.FindComponents<Labelled>(), (std::vector<Labelled*>{&firstLabelled, &secondLabelled, copied}))
        << "added and copied ones join in creation order";

    // FindComponents still lists the inactive one, as the expectation after the destruction shows;
    // only the single lookup skips it.
    first.SetActive(false);
    EXPECT_EQ(scene.FindComponent<Labelled>(), &secondLabelled) << "the single lookup passes over inactive nodes";
    scene.Destroy(second);
    EXPECT_EQ(scene.FindComponents<Labelled>(), (std::vector<Labelled*>{&firstLabelled, copied}))
        << "a destroyed one is no longer found, even before the frame ends";
    EXPECT_EQ(scene.FindComponent<Labelled>(), copied);
    // The frame releases the destroyed node for good. The list must stay the same, with the copy
    // unaffected by the end of the node it was made from.
    runtime.Frame(0.1f);
    EXPECT_EQ(scene.FindComponents<Labelled>(), (std::vector<Labelled*>{&firstLabelled, copied}));
}

}  // namespace
}  // namespace voxtrench::engine
