/*
 * Drives the scenes frame by frame and holds what they share: time, routines, tweens, posted
 * events, scene builders and claims to single components. The constructor publishes the runtime
 * through a global pointer and the destructor clears it. A frame advances time, runs events, wakes
 * and starts components, updates, steps routines and tweens, does late updates, and only then
 * removes destroyed things and unloads scenes.
 */
#include "engine/Runtime.hpp"

#include <cassert>
#include <chrono>
#include <optional>

#include "engine/Log.hpp"
#include "engine/Node.hpp"

namespace voxtrench::engine {
namespace {

Runtime* gCurrent = nullptr;

Runtime::Clock SteadyClock() {
    // The origin is captured by value, so the clock counts seconds from the making of this
    // function object.
    const auto origin = std::chrono::steady_clock::now();
    return [origin] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - origin).count(); };
}

}  // namespace

Runtime::Runtime() : realClock_(SteadyClock()) {
    assert(gCurrent == nullptr && "one runtime at a time");
    gCurrent = this;
}

Runtime::~Runtime() {
    // Scenes go first, while routines and tweens still exist for them to release.
    while (!scenes_.empty())
        scenes_.pop_back();
    // Cleared only once the scenes are gone, so their teardown can still reach Current().
    gCurrent = nullptr;
}

Runtime& Runtime::Current() {
    assert(gCurrent != nullptr);
    return *gCurrent;
}

bool Runtime::Exists() {
    return gCurrent != nullptr;
}

void Runtime::RegisterScene(std::string name, SceneBuilder builder) {
    builders_[std::move(name)] = std::move(builder);
}

Scene& Runtime::CreateScene(const std::string& name) {
    scenes_.push_back(std::make_unique<Scene>(*this, name));
    return *scenes_.back();
}

// An unregistered name is logged as an error but still yields a scene, left empty.
Scene& Runtime::LoadScene(const std::string& name) {
    Scene& loaded = CreateScene(name);
    if (auto it = builders_.find(name); it != builders_.end()) {
        it->second(loaded);
    } else {
        Log::Error("Scene '" + name + "' is not registered");
    }
    // Runs after the builder, so what awakes here finds the scene fully built.
    loaded.AwakePending();
    return loaded;
}

void Runtime::UnloadScene(const std::string& name) {
    // Only queued: Frame erases the scenes at its end, when it is no longer iterating over them.
    // Every scene of that name goes, whereas FindScene returns the oldest.
    unloads_.push_back(name);
}

Scene* Runtime::FindScene(std::string_view name) const {
    for (const auto& scene : scenes_) {
        if (scene->Name() == name) return scene.get();
    }
    return nullptr;
}

Node* Runtime::FindNode(std::string_view name) const {
    for (const auto& scene : scenes_) {
        if (Node* node = scene->Find(name)) return node;
    }
    return nullptr;
}

void Runtime::Post(std::function<void()> event) {
    events_.push_back(std::move(event));
}

bool Runtime::ClaimSingle(std::type_index type, Component& component) {
    // A type seen for the first time gets a null entry, which the first claimant fills; claiming
    // again with the same component succeeds too.
    Component*& single = singles_[type];
    if (single == nullptr) single = &component;
    return single == &component;
}

void Runtime::ReleaseSingle(std::type_index type, const Component& component) {
    // Only the holder frees the claim, so a component that was refused cannot release another's.
    if (auto it = singles_.find(type); it != singles_.end() && it->second == &component) singles_.erase(it);
}

void Runtime::SetRealClock(Clock clock) {
    realClock_ = std::move(clock);
}

void Runtime::Frame(float dt) {
    time_.deltaTime = dt;
    time_.gameTime += dt;
    time_.realTime = realClock_();
    ++time_.frameCount;
    // Comes before the frame's events and updates, so routines they start are not resumed by this
    // frame's Step.
    routines_.BeginFrame();

    std::vector<std::function<void()>> events;
    // The swap keeps the list stable while it runs: an event posted by another event waits for the
    // next frame.
    events.swap(events_);
    for (auto& event : events)
        event();

    // Walked by index because a component may load a scene, and growing the vector would
    // invalidate iterators; the added scene is still reached in this pass.
    for (std::size_t i = 0; i < scenes_.size(); ++i) {
        scenes_[i]->AwakePending();
        scenes_[i]->StartPending();
    }
    for (std::size_t i = 0; i < scenes_.size(); ++i)
        scenes_[i]->Update(dt);
    routines_.Step();
    tweens_.Step(dt);
    for (std::size_t i = 0; i < scenes_.size(); ++i)
        scenes_[i]->LateUpdate(dt);

    for (auto& scene : scenes_)
        scene->CollectDestroyed();
    std::vector<std::string> unloads;
    unloads.swap(unloads_);
    for (const std::string& name : unloads) {
        std::erase_if(scenes_, [&](const std::unique_ptr<Scene>& scene) { return scene->Name() == name; });
    }
}

namespace {

void AddParts(const Node& node, SeenParts& parts) {
    parts.insert(&node);
    for (const auto& component : node.Components())
        parts.insert(component.get());
    for (const auto& child : node.Children())
        AddParts(*child, parts);
}

}  // namespace

Pace Runtime::Demand(const Node* shownAlone) const {
    std::optional<SeenParts> seen;
    // Without `shownAlone` the set stays unset and a null pointer is passed on, which differs from
    // an empty set.
    if (shownAlone != nullptr) AddParts(*shownAlone, seen.emplace());
    const SeenParts* within = seen ? &*seen : nullptr;
    // Routines are counted whatever is shown; only tweens and scenes are given the seen parts.
    Pace pace = routines_.NeededAt(time_.gameTime);
    pace |= {tweens_.Running(within), {}};
    for (const auto& scene : scenes_)
        pace |= {scene->Moves(within), {}};
    return pace;
}

}  // namespace voxtrench::engine
