// Where real time comes from: the machine's steady clock in the windowed game, a manual clock in
// headless runs and tests (advanced by the frame loop and by blocking waits, so runs repeat).
#pragma once

#include <chrono>
#include <cstdint>

namespace pindrow {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since an arbitrary fixed start.
    virtual double Now() const = 0;
    // Blocks the main thread for `milliseconds` (a manual clock just advances).
    virtual void Block(int milliseconds) = 0;

private:
    friend class Scene;
    // Called by Scene::Tick at the start of each frame of `seconds`, and by nothing else: the
    // scene is the clock's one owner in a frame loop. A manual clock moves by the frame, a real
    // clock ignores it.
    virtual void AdvanceFrame(double seconds) { (void)seconds; }
};

class SteadyClock : public Clock {
public:
    SteadyClock() : start(std::chrono::steady_clock::now()) {}
    double Now() const override;
    void Block(int milliseconds) override;

private:
    std::chrono::steady_clock::time_point start;
};

class ManualClock : public Clock {
public:
    double Now() const override { return now; }
    void Block(int milliseconds) override;
    // Moves the clock by hand (tests of waits on real time).
    void Advance(double seconds) { now += seconds; }
    // Total milliseconds blocked so far, and how many blocking waits there were.
    int64_t BlockedMilliseconds() const { return blockedMs; }
    int BlockCount() const { return blocks; }

private:
    void AdvanceFrame(double seconds) override { now += seconds; }

    double now = 0.0;
    int64_t blockedMs = 0;
    int blocks = 0;
};

}  // namespace pindrow
