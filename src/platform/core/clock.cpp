// Clocks for windowed and headless runs.
#include "platform/core/clock.h"

#include <thread>

namespace pindrow {

// Measures real seconds since construction and really sleeps, while the manual clock only adds the
// wait to its time: Block(250) moves Now by 0.25.
double SteadyClock::Now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void SteadyClock::Block(int milliseconds) {
    if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void ManualClock::Block(int milliseconds) {
    // Zero or negative waits change neither the time nor the counters.
    if (milliseconds <= 0) return;
    now += milliseconds / 1000.0;
    blockedMs += milliseconds;
    ++blocks;
}

}  // namespace pindrow
