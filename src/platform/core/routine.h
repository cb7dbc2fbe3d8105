// Resumable routines: C++20 coroutines that a component starts and the scene resumes.
//   Routine Blink() { while (true) { Toggle(); co_await Seconds{0.5f}; } }
//   StartRoutine(Blink());
// Waits: NextFrame{} (the next frame, after OnFrame), EndOfFrame{} (after rendering this frame),
// Seconds{t} (scaled time), RealSeconds{t} (unscaled). A routine only awaits these.
// The frames of a component's own routines (member functions of a component type) come from its
// scene's RoutineFramePool; other routines take theirs from the heap.
#pragma once

#include <concepts>
#include "platform/core/compat/coroutine.h"
#include <cstddef>
#include <cstdint>
#include <exception>
#include <new>
#include <utility>

#include "platform/core/routine_frame_pool.h"

namespace pindrow {

class RoutineScheduler;

struct NextFrame {};
struct EndOfFrame {};
struct Seconds {
    float seconds = 0.0f;
};
struct RealSeconds {
    float seconds = 0.0f;
};

enum class RoutineWait : uint8_t { None, NextFrame, EndOfFrame, Seconds, RealSeconds };

// Identifies one started routine; 0 is "none".
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

class Routine {
public:
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        RoutineWait wait = RoutineWait::None;
        double until = 0.0;
        uint64_t suspendFrame = 0;
        uint64_t suspendStamp = 0;
        std::exception_ptr failure;

        // A member routine of an object with RoutineFrames() (every component) is placed in that
        // pool; the rest use the heap. A header in front of the frame says where it came from.
        template <class Owner, class... Args>
            requires requires(Owner& owner) {
                { owner.RoutineFrames() } -> std::same_as<RoutineFramePool*>;
            }
        static void* operator new(std::size_t size, Owner& owner, Args&...) {
            return AllocateFrame(size, owner.RoutineFrames());
        }
        static void* operator new(std::size_t size) { return AllocateFrame(size, nullptr); }
        static void operator delete(void* frame, std::size_t size) { FreeFrame(frame, size); }

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        // Routines are started by the scheduler, which runs them to their first wait at once.
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }

        struct Awaiter {
            promise_type* promise;
            RoutineWait wait;
            float seconds;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) const noexcept;
            void await_resume() const noexcept {}
        };
        Awaiter await_transform(NextFrame) { return {this, RoutineWait::NextFrame, 0.0f}; }
        Awaiter await_transform(EndOfFrame) { return {this, RoutineWait::EndOfFrame, 0.0f}; }
        Awaiter await_transform(Seconds s) { return {this, RoutineWait::Seconds, s.seconds}; }
        Awaiter await_transform(RealSeconds s) { return {this, RoutineWait::RealSeconds, s.seconds}; }

    private:
        struct alignas(alignof(std::max_align_t)) FrameHeader {
            RoutineFramePool* pool;
        };
        static void* AllocateFrame(std::size_t size, RoutineFramePool* pool) {
            const std::size_t bytes = size + sizeof(FrameHeader);
            void* block = pool ? pool->Allocate(bytes) : ::operator new(bytes);
            new (block) FrameHeader{pool};
            return static_cast<std::byte*>(block) + sizeof(FrameHeader);
        }
        static void FreeFrame(void* frame, std::size_t size) {
            auto* header = reinterpret_cast<FrameHeader*>(static_cast<std::byte*>(frame) - sizeof(FrameHeader));
            if (RoutineFramePool* pool = header->pool) {
                pool->Free(header, size + sizeof(FrameHeader));
            } else {
                ::operator delete(header);
            }
        }
    };

    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // Gives up ownership of the coroutine (the scheduler takes it).
    Handle Release() { return std::exchange(handle, {}); }
    bool Valid() const { return static_cast<bool>(handle); }

private:
    explicit Routine(Handle h) : handle(h) {}
    void Reset() {
        if (handle) handle.destroy();
        handle = {};
    }
    Handle handle;
};

}  // namespace pindrow
