// Runs the routines of one scene: starts them, resumes them in their frame phase, and ends them
// when their object is deactivated or destroyed. Resuming never allocates.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/routine.h"

namespace pindrow {

class Component;
class GameObject;
struct FrameTime;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const FrameTime& time) : time(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Takes the routine and runs it until its first wait; returns its handle (0 if it finished).
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAllOf(const Component& owner);
    void StopAllOn(const GameObject& object);

    // Frame phase 4: routines waiting for the next frame or for elapsed seconds.
    void ResumeFramePhase();
    // Frame phase 7: routines waiting for the end of the frame.
    void ResumeEndOfFramePhase();

    // Routines started and not yet ended.
    int Count() const;
    // True while `handle` names a routine that has not ended.
    bool IsRunning(RoutineHandle handle) const;

    // Reserved capacity, so that starting routines in steady state does not grow the table.
    void Reserve(std::size_t n) { entries.reserve(n); }

    // Where the frames of this scene's component routines live.
    RoutineFramePool* Frames() const { return frames; }

private:
    friend struct Routine::promise_type::Awaiter;
    struct Entry {
        Routine::Handle handle;
        const Component* owner = nullptr;
        const GameObject* object = nullptr;
        uint64_t id = 0;
        bool running = false;
        bool stopRequested = false;
    };
    void Resume(std::size_t index);
    void Finish(std::size_t index);
    void RequestStop(std::size_t index);
    void Compact();
    void StampSuspension(Routine::promise_type& promise, RoutineWait wait, float seconds);

    const FrameTime& time;
    RoutineFramePool* frames = RoutineFramePool::Make();  // one reference, released last
    std::vector<Entry> entries;
    uint64_t nextId = 1;
    uint64_t stamp = 0;
    int depth = 0;
    bool needsCompact = false;
};

}  // namespace pindrow
