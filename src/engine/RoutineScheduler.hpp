#pragma once

#include <vector>

#include "engine/Pace.hpp"
#include "engine/Routine.hpp"

namespace voxtrench::engine {

// Owns every running frame routine and resumes those whose wait is over, once per frame.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the routine at once up to its first wait and keeps it, owned by `owner`, if it waits.
    void Start(const Component* owner, Routine routine);
    // Takes over a routine started by `awaiting` through co_await, with the same owner.
    void Adopt(Routine::Handle awaiting, Routine::Handle child);
    // Marks the routines waiting as a frame begins; those started later in the frame wait for the next.
    void BeginFrame();
    // Resumes the routines that were waiting when the frame began and whose wait is over.
    void Step();
    // Ends every routine of `owner` without running it further.
    void StopOwnedBy(const Component* owner);

    std::size_t Count() const;
    // What the waiting routines need at `gameTime`: one that resumes every frame moves, one that
    // polls a condition is content with the ambient pace, one that waits for a time is due then.
    Pace NeededAt(double gameTime) const;

private:
    struct Entry {
        const Component* owner;
        Routine::Handle handle;
    };
    void Collect();

    std::vector<Entry> entries_;
    // How many entries there were as the frame began; until Step collects, entries are only appended.
    std::size_t waitingAtFrameStart_ = 0;
};

}  // namespace voxtrench::engine
