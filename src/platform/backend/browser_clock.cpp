// The page's clock, and the frame-rate limit as frames skipped instead of a sleep.
#include "platform/backend/browser_clock.h"

#ifdef __EMSCRIPTEN__

#include <algorithm>

#include <emscripten/emscripten.h>

namespace pindrow {

BrowserClock::BrowserClock() : startMs(emscripten_get_now()) {}

double BrowserClock::Now() const { return (emscripten_get_now() - startMs) / 1000.0; }

void BrowserClock::Block(int milliseconds) {
    if (milliseconds <= 0) return;
    resumeAt = std::max(resumeAt, Now() + milliseconds / 1000.0);
}

}  // namespace pindrow

#endif
