/*
 * Keeps the coroutine handles of the running routines in a list and resumes them from Step. Start
 * and Adopt append to that list, BeginFrame records its length, and Step visits no more than that
 * many entries before Collect frees the finished ones. Until then a stopped routine leaves an
 * empty entry behind, so that positions in the list hold still while Step walks it.
 */
#include "engine/RoutineScheduler.hpp"

#include <algorithm>

#include "engine/Component.hpp"

namespace voxtrench::engine {

RoutineScheduler::~RoutineScheduler() {
    for (Entry& entry : entries_) {
        if (entry.handle) entry.handle.destroy();
    }
}

void RoutineScheduler::Start(const Component* owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return;
    // Registered before it runs, so that a co_await inside its first steps finds its owner.
    entries_.push_back({owner, handle});
    handle.resume();
}

// A child shares its parent's owner, so StopOwnedBy ends both. It also stands after its parent in
// the list: a parent resumed by the child's end has been passed already and is not resumed twice
// in one step.
void RoutineScheduler::Adopt(Routine::Handle awaiting, Routine::Handle child) {
    const Component* owner = nullptr;
    for (const Entry& entry : entries_) {
        if (entry.handle == awaiting) owner = entry.owner;
    }
    entries_.push_back({owner, child});
}

void RoutineScheduler::BeginFrame() {
    waitingAtFrameStart_ = entries_.size();
}

void RoutineScheduler::Step() {
    const std::size_t count = std::min(waitingAtFrameStart_, entries_.size());
    for (std::size_t i = 0; i < count; ++i) {
        // The handle is copied because a resumed routine may start others, which can move the
        // entries.
        Routine::Handle handle = entries_[i].handle;
        if (!handle || handle.done()) continue;
        // A destroyed component neither updates nor runs its routines, though it goes at the frame's end.
        if (entries_[i].owner && entries_[i].owner->IsDestroyed()) continue;
        auto& ready = handle.promise().ready;
        if (!ready || ready()) {
            handle.resume();
        }
    }
    Collect();
}

void RoutineScheduler::StopOwnedBy(const Component* owner) {
    for (Entry& entry : entries_) {
        if (entry.owner == owner && entry.handle) {
            entry.handle.destroy();
            entry.handle = {};
        }
    }
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.handle && !e.handle.done(); }));
}

Pace RoutineScheduler::NeededAt(double gameTime) const {
    Pace pace;
    for (const Entry& entry : entries_) {
        if (!entry.handle || entry.handle.done() || (entry.owner && entry.owner->IsDestroyed())) continue;
        const Routine::promise_type& promise = entry.handle.promise();
        switch (promise.waiting) {
            case Routine::Wait::Frame:
                pace |= {Motion::Moving, {}};
                break;
            case Routine::Wait::Condition:
                pace |= {Motion::Ambient, {}};
                break;
            case Routine::Wait::Time:
                // A wait that ends at 5.0 asks for a frame in 0.5 s when the game time is 4.5, and
                // in 0 s once it is past.
                pace |= {Motion::Still, std::max(promise.resumeAt - gameTime, 0.0)};
                break;
            // The awaited child has its own entry and states the need for both.
            case Routine::Wait::Routine:
                break;
        }
    }
    return pace;
}

void RoutineScheduler::Collect() {
    for (Entry& entry : entries_) {
        if (entry.handle && entry.handle.done()) {
            entry.handle.destroy();
            entry.handle = {};
        }
    }
    std::erase_if(entries_, [](const Entry& entry) { return !entry.handle; });
}

}  // namespace voxtrench::engine
