// Routine bookkeeping. A routine that is stopped while it runs (its object deactivated from
// inside it) is destroyed only after it has suspended again, never under its own feet.
#include "platform/core/routine_scheduler.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/frame_time.h"

namespace pindrow {

// Keeps a table of started coroutines and resumes each one when its wait is met. Start takes a
// routine over and runs it at once; a co_await inside it leads here and on to StampSuspension,
// which writes the wait on the promise, where the two phase walks read it. Finish only empties an
// entry, so indexes stay good during a walk, and Compact closes the gaps once no routine is
// running.
void Routine::promise_type::Awaiter::await_suspend(std::coroutine_handle<>) const noexcept {
    if (promise->scheduler) promise->scheduler->StampSuspension(*promise, wait, seconds);
}

RoutineScheduler::~RoutineScheduler() {
    for (Entry& e : entries) {
        if (e.handle) e.handle.destroy();
    }
    // Comes after the frames are destroyed; frames of the pool give their blocks and references
    // back first.
    frames->Release();
}

void RoutineScheduler::StampSuspension(Routine::promise_type& promise, RoutineWait wait, float seconds) {
    promise.wait = wait;
    promise.suspendFrame = time.frameCount;
    promise.suspendStamp = stamp;
    // The due time is fixed here: Seconds{0.5} awaited at sinceStart 10 is due at 10.5.
    if (wait == RoutineWait::Seconds) promise.until = time.sinceStart + seconds;
    if (wait == RoutineWait::RealSeconds) promise.until = time.realSinceStart + seconds;
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    h.promise().scheduler = this;
    Entry e;
    e.handle = h;
    e.owner = &owner;
    e.object = &owner.GetObject();
    e.id = nextId++;
    entries.push_back(e);
    uint64_t id = e.id;
    std::size_t index = entries.size() - 1;
    Resume(index);
    if (depth == 0) Compact();
    // Looked up by id, since compaction may have moved or dropped the entry; a routine that ended
    // in its first run gives the empty handle.
    return IsRunning(RoutineHandle{id}) ? RoutineHandle{id} : RoutineHandle{};
}

void RoutineScheduler::Resume(std::size_t index) {
    entries[index].running = true;
    Routine::Handle h = entries[index].handle;
    // A routine can start another from inside itself, so resumes nest. While depth is above 0
    // Compact does nothing, which keeps `index` right for the outer calls.
    ++depth;
    h.resume();
    --depth;
    // The table may have grown while the routine ran; look the entry up again.
    Entry& e = entries[index];
    e.running = false;
    // Copied before Finish destroys the frame, and the promise with it.
    std::exception_ptr failure = h.promise().failure;
    if (h.done() || e.stopRequested) Finish(index);
    if (failure) std::rethrow_exception(failure);
}

void RoutineScheduler::Finish(std::size_t index) {
    Entry& e = entries[index];
    if (e.handle) e.handle.destroy();
    e.handle = {};
    e.owner = nullptr;
    e.object = nullptr;
    needsCompact = true;
}

void RoutineScheduler::RequestStop(std::size_t index) {
    Entry& e = entries[index];
    if (!e.handle) return;
    if (e.running) {
        e.stopRequested = true;
    } else {
        Finish(index);
    }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].id == handle.id && entries[i].handle) RequestStop(i);
    }
    if (depth == 0) Compact();
}

void RoutineScheduler::StopAllOf(const Component& owner) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].owner == &owner) RequestStop(i);
    }
    if (depth == 0) Compact();
}

void RoutineScheduler::StopAllOn(const GameObject& object) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].object == &object) RequestStop(i);
    }
    if (depth == 0) Compact();
}

void RoutineScheduler::ResumeFramePhase() {
    ++stamp;
    // Routines started during the walk have already run to their first wait and are not visited.
    const std::size_t count = entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = entries[i];
        if (!e.handle || e.stopRequested) continue;
        const Routine::promise_type& p = e.handle.promise();
        // A wait begun in this frame is passed over, so even Seconds{0} takes until the next
        // frame.
        if (p.suspendFrame >= time.frameCount) continue;
        bool ready = false;
        switch (p.wait) {
            case RoutineWait::NextFrame: ready = true; break;
            case RoutineWait::Seconds: ready = time.sinceStart >= p.until; break;
            case RoutineWait::RealSeconds: ready = time.realSinceStart >= p.until; break;
            default: break;
        }
        if (ready) Resume(i);
    }
    Compact();
}

void RoutineScheduler::ResumeEndOfFramePhase() {
    const uint64_t phase = ++stamp;
    const std::size_t count = entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = entries[i];
        if (!e.handle || e.stopRequested) continue;
        const Routine::promise_type& p = e.handle.promise();
        // A routine that awaits EndOfFrame again when resumed here is stamped with `phase` itself
        // and waits for the next frame; one stamped 6 earlier in the frame passes when the phase
        // is 7.
        if (p.wait == RoutineWait::EndOfFrame && p.suspendStamp < phase) Resume(i);
    }
    Compact();
}

void RoutineScheduler::Compact() {
    if (!needsCompact || depth > 0) return;
    entries.erase(std::remove_if(entries.begin(), entries.end(), [](const Entry& e) { return !e.handle; }),
                  entries.end());
    needsCompact = false;
}

int RoutineScheduler::Count() const {
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), [](const Entry& e) {
        return e.handle && !e.stopRequested;
    }));
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    if (!handle) return false;
    for (const Entry& e : entries) {
        if (e.id == handle.id) return e.handle && !e.stopRequested;
    }
    return false;
}

}  // namespace pindrow
